#include "engine/platform/DesktopAds.h"

#include "engine/platform/PluginMethods.h"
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
    a[eng::PluginMethod::AdSetAppIDAdMob] = {"sb", none};
    for (const char* m :
         {eng::PluginMethod::AdSetUnitIDAdMobBanner, eng::PluginMethod::AdSetUnitIDAdMobNative, eng::PluginMethod::AdSetUnitIDAdMobInterstitial,
          eng::PluginMethod::AdSetUnitIDAdMobMovie, eng::PluginMethod::AdSetIDAdfurikunBanner, eng::PluginMethod::AdSetIDAdfurikunInterstitial,
          eng::PluginMethod::AdSetIDAdfurikunMovie, eng::PluginMethod::AdSetIDAdfurikunNative})
        a[m] = {"s", none};
    a[eng::PluginMethod::AdSetGameScreenSizeAdMob] = {"ii", none};
    a[eng::PluginMethod::AdSetAdfurikunDebugMode] = {"b", none};
    for (const char* m : {eng::PluginMethod::AdCreate, eng::PluginMethod::AdUpdate, eng::PluginMethod::AdBannerShow, eng::PluginMethod::AdBannerHide,
                          eng::PluginMethod::AdMobNativeAdLoad, eng::PluginMethod::AdMobNativeRelease})
        a[m] = {"", none};
    a[eng::PluginMethod::AdNativeSetDispRect] = {"iiii", none};
    a[eng::PluginMethod::AdNativeVisible] = {"b", none};

    a[eng::PluginMethod::AdMobInterstitialAdShow] = {"", [this](const PluginArgs&) {
                                           if (!m_interstitial.showing)
                                               m_interstitial = {true, m_seconds()};
                                           return kDone;
                                       }};
    a[eng::PluginMethod::AdMobVideoAdShow] = {"", [this](const PluginArgs&) {
                                    if (!m_video.showing) {
                                        m_video = {true, m_seconds()};
                                        m_videoReward = 0;
                                    }
                                    return kDone;
                                }};
    a[eng::PluginMethod::AdMobInterstitialAdBusy] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(m_interstitial.showing); }};
    a[eng::PluginMethod::AdMobVideoAdBusy] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(m_video.showing); }};
    a[eng::PluginMethod::AdMobVideoAdReward] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(int32_t(m_videoReward)); }};
    a[eng::PluginMethod::AdMobVideoAdPlaying] = {"", [this](const PluginArgs&) {
                                       return std::optional<PluginValue>(int32_t(m_video.showing ? 1 : 0));
                                   }};
    // No native ads are served on the desktop.
    a[eng::PluginMethod::AdMobNativeAdType] = {"",
                                 [](const PluginArgs&) { return std::optional<PluginValue>(int32_t(0)); }};
    a[eng::PluginMethod::AdMobNativeAdLoadBusy] = {"", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    a[eng::PluginMethod::AdMobNativeAdOk] = {"", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
}

} // namespace eng
