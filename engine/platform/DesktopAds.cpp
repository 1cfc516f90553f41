#include "engine/platform/DesktopAds.h"

#include "engine/platform/DesktopScreens.h"

namespace eng {

using Sheet = DesktopScreens::Sheet;

DesktopAds::DesktopAds(DesktopScreens& screens) : m_screens(screens) {}

void DesktopAds::Advance() { m_screens.Advance(); }

void DesktopAds::AddMethods(DesktopMethodTable& a) {
    using DesktopArgs::kDone;
    auto none = [](const PluginArgs&) { return kDone; };
    a["KELAdSetAppIDAdMob"] = {"sb", none};
    for (const char* m :
         {"KELAdSetUnitIDAdMobBanner", "KELAdSetUnitIDAdMobNative", "KELAdSetUnitIDAdMobInterstitial",
          "KELAdSetUnitIDAdMobMovie", "KELAdSetIDAdfurikunBanner", "KELAdSetIDAdfurikunInterstitial",
          "KELAdSetIDAdfurikunMovie", "KELAdSetIDAdfurikunNative"})
        a[m] = {"s", none};
    a["KELAdSetGameScreenSizeAdMob"] = {"ii", none};
    a["KELAdSetAdfurikunDebugMode"] = {"b", none};
    for (const char* m : {"KELAdCreate", "KELAdUpdate", "KELAdMobNativeAdLoad", "KELAdMobNativeRelease"})
        a[m] = {"", none};
    a["KELAdBannerShow"] = {"", [this](const PluginArgs&) {
                                m_screens.SetBanner(true);
                                return kDone;
                            }};
    a["KELAdBannerHide"] = {"", [this](const PluginArgs&) {
                                m_screens.SetBanner(false);
                                return kDone;
                            }};
    a["KELAdNativeSetDispRect"] = {"iiii", none};
    a["KELAdNativeVisible"] = {"b", none};

    a["KELAdMobInterstitialAdShow"] = {"", [this](const PluginArgs&) {
                                           m_screens.ShowInterstitial();
                                           return kDone;
                                       }};
    a["KELAdMobVideoAdShow"] = {"", [this](const PluginArgs&) {
                                    m_screens.ShowVideo();
                                    return kDone;
                                }};
    a["KELAdMobInterstitialAdBusy"] = {"", [this](const PluginArgs&) {
                                           return std::optional<PluginValue>(m_screens.IsOpen(Sheet::Interstitial));
                                       }};
    a["KELAdMobVideoAdBusy"] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(m_screens.IsOpen(Sheet::Video)); }};
    a["KELAdMobVideoAdReward"] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(int32_t(m_screens.VideoReward())); }};
    a["KELAdMobVideoAdPlaying"] = {"", [this](const PluginArgs&) {
                                       return std::optional<PluginValue>(int32_t(m_screens.IsOpen(Sheet::Video) ? 1 : 0));
                                   }};
    // No native ads are served on the desktop.
    a["KELAdMobNativeAdType"] = {"",
                                 [](const PluginArgs&) { return std::optional<PluginValue>(int32_t(0)); }};
    a["KELAdMobNativeAdLoadBusy"] = {"", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    a["KELAdMobNativeAdOk"] = {"", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
}

} // namespace eng
