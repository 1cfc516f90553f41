#include "engine/platform/DesktopAds.h"

namespace eng {

DesktopAds::DesktopAds(std::function<double()> seconds) : m_seconds(std::move(seconds)) {}

void DesktopAds::Advance() {
    double now = m_seconds();
    if (m_interstitial.showing && now - m_interstitial.start >= kAdSeconds) m_interstitial.showing = false;
    if (m_video.showing && now - m_video.start >= kAdSeconds) {
        m_video.showing = false;
        m_videoReward = 1; // watched to the end
    }
}

void DesktopAds::AddMethods(DesktopMethodTable& a) {
    using DesktopArgs::kDone;
    auto none = [](const PluginArgs&) { return kDone; };
    // Set-up and banners are accepted; the house-ad screens come later.
    a["KELAdSetAppIDAdMob"] = {"sb", none};
    for (const char* m :
         {"KELAdSetUnitIDAdMobBanner", "KELAdSetUnitIDAdMobNative", "KELAdSetUnitIDAdMobInterstitial",
          "KELAdSetUnitIDAdMobMovie", "KELAdSetIDAdfurikunBanner", "KELAdSetIDAdfurikunInterstitial",
          "KELAdSetIDAdfurikunMovie", "KELAdSetIDAdfurikunNative"})
        a[m] = {"s", none};
    a["KELAdSetGameScreenSizeAdMob"] = {"ii", none};
    a["KELAdSetAdfurikunDebugMode"] = {"b", none};
    for (const char* m : {"KELAdCreate", "KELAdUpdate", "KELAdBannerShow", "KELAdBannerHide",
                          "KELAdMobNativeAdLoad", "KELAdMobNativeRelease"})
        a[m] = {"", none};
    a["KELAdNativeSetDispRect"] = {"iiii", none};
    a["KELAdNativeVisible"] = {"b", none};

    a["KELAdMobInterstitialAdShow"] = {"", [this](const PluginArgs&) {
                                           if (!m_interstitial.showing)
                                               m_interstitial = {true, m_seconds()};
                                           return kDone;
                                       }};
    a["KELAdMobVideoAdShow"] = {"", [this](const PluginArgs&) {
                                    if (!m_video.showing) {
                                        m_video = {true, m_seconds()};
                                        m_videoReward = 0;
                                    }
                                    return kDone;
                                }};
    a["KELAdMobInterstitialAdBusy"] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(m_interstitial.showing); }};
    a["KELAdMobVideoAdBusy"] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(m_video.showing); }};
    a["KELAdMobVideoAdReward"] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(int32_t(m_videoReward)); }};
    a["KELAdMobVideoAdPlaying"] = {"", [this](const PluginArgs&) {
                                       return std::optional<PluginValue>(int32_t(m_video.showing ? 1 : 0));
                                   }};
    // No native ads are served on the desktop.
    a["KELAdMobNativeAdType"] = {"",
                                 [](const PluginArgs&) { return std::optional<PluginValue>(int32_t(0)); }};
    a["KELAdMobNativeAdLoadBusy"] = {"", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    a["KELAdMobNativeAdOk"] = {"", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
}

} // namespace eng
