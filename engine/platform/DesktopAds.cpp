/*
 * Answers the plug-in's ad methods on the desktop by passing them to DesktopScreens, which holds
 * all the state. Show methods open a sheet or switch the banner, and the busy, playing and reward
 * methods read that same object back, so a caller can show an ad and then poll until it is gone.
 * Setup methods are accepted and change nothing. The handlers capture this and use the m_screens
 * reference, so both objects have to outlive the table.
 */
#include "engine/platform/DesktopAds.h"

#include "engine/platform/DesktopScreens.h"
#include "engine/platform/PluginMethods.h"

namespace eng {

using Sheet = DesktopScreens::Sheet;

DesktopAds::DesktopAds(DesktopScreens& screens) : m_screens(screens) {}

void DesktopAds::Advance() {
    m_screens.Advance();
}

void DesktopAds::AddMethods(DesktopMethodTable& a) {
    using DesktopArgs::kDone;
    // Shared handler for methods with nothing to do here: it reports them as done, so callers
    // carry on as if the setting had been taken.
    auto none = [](const PluginArgs&) { return kDone; };
    a[eng::PluginMethod::AdSetAppIDAdMob] = {"sb", none};
    // Unit and placement ids are accepted and dropped, so the sheets shown do not depend on them.
    for (const char* m :
         {eng::PluginMethod::AdSetUnitIDAdMobBanner, eng::PluginMethod::AdSetUnitIDAdMobNative,
          eng::PluginMethod::AdSetUnitIDAdMobInterstitial, eng::PluginMethod::AdSetUnitIDAdMobMovie,
          eng::PluginMethod::AdSetIDAdfurikunBanner, eng::PluginMethod::AdSetIDAdfurikunInterstitial,
          eng::PluginMethod::AdSetIDAdfurikunMovie, eng::PluginMethod::AdSetIDAdfurikunNative})
        a[m] = {"s", none};
    a[eng::PluginMethod::AdSetGameScreenSizeAdMob] = {"ii", none};
    a[eng::PluginMethod::AdSetAdfurikunDebugMode] = {"b", none};
    for (const char* m : {eng::PluginMethod::AdCreate, eng::PluginMethod::AdUpdate,
                          eng::PluginMethod::AdMobNativeAdLoad, eng::PluginMethod::AdMobNativeRelease})
        a[m] = {"", none};
    // Show and hide set an absolute state rather than toggling it, so the banner follows whichever
    // call came last.
    a[eng::PluginMethod::AdBannerShow] = {"", [this](const PluginArgs&) {
                                              m_screens.SetBanner(true);
                                              return kDone;
                                          }};
    a[eng::PluginMethod::AdBannerHide] = {"", [this](const PluginArgs&) {
                                              m_screens.SetBanner(false);
                                              return kDone;
                                          }};
    a[eng::PluginMethod::AdNativeSetDispRect] = {"iiii", none};
    a[eng::PluginMethod::AdNativeVisible] = {"b", none};

    // Returns as soon as the sheet has been requested, without waiting for it to close; the caller
    // learns of that through AdMobInterstitialAdBusy.
    a[eng::PluginMethod::AdMobInterstitialAdShow] = {"", [this](const PluginArgs&) {
                                                         m_screens.ShowInterstitial();
                                                         return kDone;
                                                     }};
    a[eng::PluginMethod::AdMobVideoAdShow] = {"", [this](const PluginArgs&) {
                                                  m_screens.ShowVideo();
                                                  return kDone;
                                              }};
    a[eng::PluginMethod::AdMobInterstitialAdBusy] = {"", [this](const PluginArgs&) {
                                                         return std::optional<PluginValue>(
                                                             m_screens.IsOpen(Sheet::Interstitial));
                                                     }};
    // Checks the video sheet only, so an open interstitial does not make the video count as busy.
    a[eng::PluginMethod::AdMobVideoAdBusy] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(m_screens.IsOpen(Sheet::Video)); }};
    // The cast makes the answer an int32_t, whatever integer type VideoReward returns.
    a[eng::PluginMethod::AdMobVideoAdReward] = {
        "",
        [this](const PluginArgs&) { return std::optional<PluginValue>(int32_t(m_screens.VideoReward())); }};
    // The same test as AdMobVideoAdBusy, but answered as the integer 1 or 0.
    a[eng::PluginMethod::AdMobVideoAdPlaying] = {"", [this](const PluginArgs&) {
                                                     return std::optional<PluginValue>(
                                                         int32_t(m_screens.IsOpen(Sheet::Video) ? 1 : 0));
                                                 }};
    // No native ads are served on the desktop.
    a[eng::PluginMethod::AdMobNativeAdType] = {
        "", [](const PluginArgs&) { return std::optional<PluginValue>(int32_t(0)); }};
    // Never busy and never ok: a caller that waits for the load gets through at once and then
    // finds no ad to show.
    a[eng::PluginMethod::AdMobNativeAdLoadBusy] = {
        "", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    a[eng::PluginMethod::AdMobNativeAdOk] = {
        "", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
}

} // namespace eng
