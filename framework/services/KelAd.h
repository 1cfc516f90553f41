#pragma once

#include "framework/services/KelNativeObject.h"

#include <cstdint>
#include <string>
#include <vector>

class KelAdNativeBanner;

// The framework's front for advertising: hands the ids of both ad networks to the native plug-in
// once, pumps it every frame and forwards show, busy and result calls. Without an activity (no
// plug-in, or a failed set-up) every call is silent: nothing is busy and no reward is earned.
class KelAd {
public:
    enum class eADTYPE : int32_t { NONE = 0, ADMOB = 2, ADFURI = 3 };
    enum class MovieStatus : int32_t { Default = 0, Playing = 1 };
    enum class eLANGUAGE : int32_t { JA = 0, EN = 1 };

    // Set-up: store the value only.
    static void SetIDAdMobAppID(const std::string& id, bool debugEnable);
    static void SetIDAdMobBanner(const std::string& id) { m_IDAdMobBanner = id; }
    static void SetIDAdMobMovie(const std::string& id) { m_IDAdMobMovie = id; }
    static void SetIDAdMobNative(const std::string& id) { m_IDAdMobNative = id; }
    static void SetIDAdMobInterstitial(const std::string& id) { m_IDAdMobInterstitial = id; }
    static void SetAdfurikunDebugMode(bool debug) { m_AdfurikunDebugMode = debug; }
    static void SetIDAdfurikunBanner(const std::string& id) { m_IDAdfuriBanner = id; }
    static void SetIDAdfurikunInterstitial(const std::string& id) { m_IDAdfuriInterstitial = id; }
    static void SetIDAdfurikunMovie(const std::string& id) { m_IDAdfuriMovie = id; }
    static void SetIDAdfurikunNative(const std::string& id) { m_IDAdfuriNative = id; }

    // Sends the ids to the plug-in, with the logical game screen size; once, at the end of boot.
    static void Initialize();
    static void Initialize(int screenWidth, int screenHeight);
    // "KELAdUpdate" once set up, every frame.
    static void OnUpdate();

    static void BannerShow();
    static void BannerHide();
    static void InterstitialShow();
    static bool InterstitialBusy();
    static void MovieShow();
    static bool MovieBusy();
    static int MovieReward();
    static int MoviePlaying();

    static eADTYPE NativeAdType();
    static void NativeAdLoad();
    static bool NativeAdLoadBusy();
    static bool NativeAdOk();
    static void NativeSetDispRect(int x, int y, int w, int h);
    static void NativeRelease();
    static void NativeVisible(bool visible);
    static void AddKelAdNativeBanner(KelAdNativeBanner* banner);
    static void RemoveKelAdNativeBanner(KelAdNativeBanner* banner);
    static const std::vector<KelAdNativeBanner*>& NativeBanners() { return _kelAdNativeBanners; }

    static bool IsInitialized() { return m_bAdInitialize; }
    static bool HasActivity() { return static_cast<bool>(m_act); }
    // Forgets every class-wide value (tests).
    static void ResetClassState();

    static inline bool m_bAdMobDebug = false;
    static inline std::string m_IDAdMobAppID;
    static inline std::string m_IDAdMobBanner;
    static inline std::string m_IDAdMobMovie;
    static inline std::string m_IDAdMobNative;
    static inline std::string m_IDAdMobInterstitial;
    static inline bool m_AdfurikunDebugMode = false;
    static inline std::string m_IDAdfuriBanner;
    static inline std::string m_IDAdfuriInterstitial;
    static inline std::string m_IDAdfuriMovie;
    static inline std::string m_IDAdfuriNative;

private:
    static inline bool m_bAdInitialize = false;
    static inline KelNativeObject m_act;
    static inline KelNativeObject m_ad; // made at set-up; never called
    static inline std::vector<KelAdNativeBanner*> _kelAdNativeBanners;
};
