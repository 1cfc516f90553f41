/*
 * Passes advertising calls to the native plug-in through one shared activity object. The ids and
 * debug switches have to be stored before Initialize, which fetches the activity, sends them in a
 * fixed order and creates the ads. After that OnUpdate pumps the plug-in, and the show, busy and
 * result calls are plain forwards. A failed set-up clears the activity, which turns the ads off.
 */
#include "framework/services/KelAd.h"

#include "engine/core/ClassState.h"
#include "engine/platform/PluginMethods.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelSystem.h"
#include "framework/services/KelAdNativeBanner.h"
#include "framework/services/KelNativePlugin.h"

#include <algorithm>

void KelAd::SetIDAdMobAppID(const std::string& id, bool debugEnable) {
    m_IDAdMobAppID = id;
    m_bAdMobDebug = debugEnable;
}

void KelAd::Initialize() {
    Initialize(KelSystem::GetGameScreenSizeWidth(), KelSystem::GetGameScreenSizeHeight());
}

void KelAd::Initialize(int screenWidth, int screenHeight) {
    // Banners registered before this call are forgotten, so they have to be added after set-up.
    _kelAdNativeBanners.clear();
    // An activity already held is kept, so a second Initialize sends the current ids through it
    // again.
    if (!m_act) {
        m_act = KelNativePlugin::CurrentActivity();
        if (m_act) m_ad = KelNativePlugin::NewAdBridge();
    }
    if (m_act) {
        if (m_bAdMobDebug) KelDebug::Log("KelAd.AdMobDebugEnable:" + m_IDAdMobAppID);
        // In this order; the first failure turns ads off for the run.
        bool ok = m_act.Call(eng::PluginMethod::AdSetAppIDAdMob, {m_IDAdMobAppID, m_bAdMobDebug});
        // The && skips the call once ok is false: if this second step fails, the ten after it are
        // not sent.
        ok = ok && m_act.Call(eng::PluginMethod::AdSetUnitIDAdMobBanner, {m_IDAdMobBanner});
        ok = ok && m_act.Call(eng::PluginMethod::AdSetUnitIDAdMobNative, {m_IDAdMobNative});
        ok = ok && m_act.Call(eng::PluginMethod::AdSetUnitIDAdMobInterstitial, {m_IDAdMobInterstitial});
        ok = ok && m_act.Call(eng::PluginMethod::AdSetUnitIDAdMobMovie, {m_IDAdMobMovie});
        ok = ok && m_act.Call(eng::PluginMethod::AdSetGameScreenSizeAdMob, {screenWidth, screenHeight});
        ok = ok && m_act.Call(eng::PluginMethod::AdSetAdfurikunDebugMode, {m_AdfurikunDebugMode});
        ok = ok && m_act.Call(eng::PluginMethod::AdSetIDAdfurikunBanner, {m_IDAdfuriBanner});
        ok = ok && m_act.Call(eng::PluginMethod::AdSetIDAdfurikunInterstitial, {m_IDAdfuriInterstitial});
        ok = ok && m_act.Call(eng::PluginMethod::AdSetIDAdfurikunMovie, {m_IDAdfuriMovie});
        ok = ok && m_act.Call(eng::PluginMethod::AdSetIDAdfurikunNative, {m_IDAdfuriNative});
        ok = ok && m_act.Call(eng::PluginMethod::AdCreate);
        if (!ok) {
            KelDebug::LogW("KelAd: the ad set-up failed; ads are off");
            m_act.Clear();
        }
    }
    // Set even without an activity, so it tells that set-up has run, not that ads work;
    // HasActivity() tells that.
    m_bAdInitialize = true;
}

void KelAd::OnUpdate() {
    if (m_bAdInitialize && m_act) m_act.Call(eng::PluginMethod::AdUpdate);
}

void KelAd::BannerShow() {
    m_act.Call(eng::PluginMethod::AdBannerShow);
}
void KelAd::BannerHide() {
    m_act.Call(eng::PluginMethod::AdBannerHide);
}
void KelAd::InterstitialShow() {
    m_act.Call(eng::PluginMethod::AdMobInterstitialAdShow);
}
bool KelAd::InterstitialBusy() {
    // The false passed here is the answer without an activity, so a loop waiting for the advert
    // ends at once.
    return m_act.CallBool(eng::PluginMethod::AdMobInterstitialAdBusy, false);
}
void KelAd::MovieShow() {
    m_act.Call(eng::PluginMethod::AdMobVideoAdShow);
}
bool KelAd::MovieBusy() {
    return m_act.CallBool(eng::PluginMethod::AdMobVideoAdBusy, false);
}
int KelAd::MovieReward() {
    return m_act.CallInt(eng::PluginMethod::AdMobVideoAdReward, 0);
}
int KelAd::MoviePlaying() {
    // The fallback -1 lies outside MovieStatus, so it can be told from Default (0) and Playing
    // (1).
    return m_act.CallInt(eng::PluginMethod::AdMobVideoAdPlaying, -1);
}

KelAd::eADTYPE KelAd::NativeAdType() {
    // Mapped case by case, not cast, so a number outside the enum, such as 1, becomes NONE.
    switch (m_act.CallInt(eng::PluginMethod::AdMobNativeAdType, 0)) {
    case 2:
        return eADTYPE::ADMOB;
    case 3:
        return eADTYPE::ADFURI;
    default:
        return eADTYPE::NONE;
    }
}

void KelAd::NativeAdLoad() {
    m_act.Call(eng::PluginMethod::AdMobNativeAdLoad);
}
bool KelAd::NativeAdLoadBusy() {
    return m_act.CallBool(eng::PluginMethod::AdMobNativeAdLoadBusy, false);
}
bool KelAd::NativeAdOk() {
    return m_act.CallBool(eng::PluginMethod::AdMobNativeAdOk, false);
}
void KelAd::NativeSetDispRect(int x, int y, int w, int h) {
    m_act.Call(eng::PluginMethod::AdNativeSetDispRect, {x, y, w, h});
}
void KelAd::NativeRelease() {
    m_act.Call(eng::PluginMethod::AdMobNativeRelease);
}

void KelAd::NativeVisible(bool visible) {
    m_act.Call(eng::PluginMethod::AdNativeVisible, {visible});
    // Banners are told even without an activity. SetVisible must not add or remove banners, since
    // that would invalidate this loop.
    for (KelAdNativeBanner* banner : _kelAdNativeBanners)
        banner->SetVisible(visible);
}

void KelAd::AddKelAdNativeBanner(KelAdNativeBanner* banner) {
    // The pointers are not owned: a banner has to be removed before it is destroyed, or
    // NativeVisible would call a dead object. One added twice is told twice, and a single removal
    // drops both entries.
    if (banner) _kelAdNativeBanners.push_back(banner);
}

void KelAd::RemoveKelAdNativeBanner(KelAdNativeBanner* banner) {
    std::erase(_kelAdNativeBanners, banner);
}

void KelAd::ResetClassState() {
    m_bAdInitialize = false;
    m_act.Clear();
    m_ad.Clear();
    _kelAdNativeBanners.clear();
    m_bAdMobDebug = false;
    m_AdfurikunDebugMode = false;
    // A new id string has to join this list, or its value would survive the reset.
    for (std::string* s :
         {&m_IDAdMobAppID, &m_IDAdMobBanner, &m_IDAdMobMovie, &m_IDAdMobNative, &m_IDAdMobInterstitial,
          &m_IDAdfuriBanner, &m_IDAdfuriInterstitial, &m_IDAdfuriMovie, &m_IDAdfuriNative})
        s->clear();
}

ENG_REGISTER_CLASS_STATE(KelAd, &KelAd::ResetClassState);
