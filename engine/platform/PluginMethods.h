/*
 * Gives the plug-in's method names one spelling to share, so a mistyped constant fails to compile
 * instead of quietly matching nothing at run time. Each constant is named after its string without
 * the KEL prefix, and the list is kept in ASCII order. The values are plain char pointers:
 * comparing one with another const char* by == compares addresses, so compare the text through
 * std::string_view or strcmp.
 */
#pragma once

// The native plug-in's method names: the framework calls them, the desktop plug-in answers them.
namespace eng::PluginMethod {

// Inline constexpr lets the header be included in many source files while the program holds one
// definition of each name. A new entry needs the same form.
inline constexpr const char* AdBannerHide = "KELAdBannerHide";
inline constexpr const char* AdBannerShow = "KELAdBannerShow";
inline constexpr const char* AdCreate = "KELAdCreate";
inline constexpr const char* AdMobInterstitialAdBusy = "KELAdMobInterstitialAdBusy";
inline constexpr const char* AdMobInterstitialAdShow = "KELAdMobInterstitialAdShow";
inline constexpr const char* AdMobNativeAdLoad = "KELAdMobNativeAdLoad";
// This string begins with the whole of KELAdMobNativeAdLoad, so a match must cover the full
// string; a prefix test for the shorter name would take this one too. KELExitDialog and
// KELPlayGameConnect have longer namesakes in the same way.
inline constexpr const char* AdMobNativeAdLoadBusy = "KELAdMobNativeAdLoadBusy";
inline constexpr const char* AdMobNativeAdOk = "KELAdMobNativeAdOk";
inline constexpr const char* AdMobNativeAdType = "KELAdMobNativeAdType";
inline constexpr const char* AdMobNativeRelease = "KELAdMobNativeRelease";
inline constexpr const char* AdMobVideoAdBusy = "KELAdMobVideoAdBusy";
inline constexpr const char* AdMobVideoAdPlaying = "KELAdMobVideoAdPlaying";
inline constexpr const char* AdMobVideoAdReward = "KELAdMobVideoAdReward";
inline constexpr const char* AdMobVideoAdShow = "KELAdMobVideoAdShow";
inline constexpr const char* AdNativeSetDispRect = "KELAdNativeSetDispRect";
inline constexpr const char* AdNativeVisible = "KELAdNativeVisible";
inline constexpr const char* AdSetAdfurikunDebugMode = "KELAdSetAdfurikunDebugMode";
inline constexpr const char* AdSetAppIDAdMob = "KELAdSetAppIDAdMob";
inline constexpr const char* AdSetGameScreenSizeAdMob = "KELAdSetGameScreenSizeAdMob";
inline constexpr const char* AdSetIDAdfurikunBanner = "KELAdSetIDAdfurikunBanner";
inline constexpr const char* AdSetIDAdfurikunInterstitial = "KELAdSetIDAdfurikunInterstitial";
inline constexpr const char* AdSetIDAdfurikunMovie = "KELAdSetIDAdfurikunMovie";
inline constexpr const char* AdSetIDAdfurikunNative = "KELAdSetIDAdfurikunNative";
inline constexpr const char* AdSetUnitIDAdMobBanner = "KELAdSetUnitIDAdMobBanner";
inline constexpr const char* AdSetUnitIDAdMobInterstitial = "KELAdSetUnitIDAdMobInterstitial";
// The id names say Movie where the KELAdMobVideoAd names say Video. The word is part of the
// string, so renaming one side for tidiness breaks the match with whatever answers it.
inline constexpr const char* AdSetUnitIDAdMobMovie = "KELAdSetUnitIDAdMobMovie";
inline constexpr const char* AdSetUnitIDAdMobNative = "KELAdSetUnitIDAdMobNative";
inline constexpr const char* AdUpdate = "KELAdUpdate";
inline constexpr const char* ExitDialog = "KELExitDialog";
inline constexpr const char* ExitDialogPushCancel = "KELExitDialogPushCancel";
inline constexpr const char* ExitDialogPushOk = "KELExitDialogPushOk";
inline constexpr const char* GetPermissionStatus = "KELGetPermissionStatus";
inline constexpr const char* PlayGameAchievementUIBusy = "KELPlayGameAchievementUIBusy";
inline constexpr const char* PlayGameAchievementUnlock = "KELPlayGameAchievementUnlock";
inline constexpr const char* PlayGameConnect = "KELPlayGameConnect";
inline constexpr const char* PlayGameConnectResult = "KELPlayGameConnectResult";
inline constexpr const char* PlayGameIsSignIn = "KELPlayGameIsSignIn";
inline constexpr const char* PlayGameLeaderboardsSubmit = "KELPlayGameLeaderboardsSubmit";
inline constexpr const char* PlayGameLeaderboardsUIBusy = "KELPlayGameLeaderboardsUIBusy";
inline constexpr const char* PlayGameOpenAchievementUI = "KELPlayGameOpenAchievementUI";
inline constexpr const char* PlayGameOpenLeaderboardsUI = "KELPlayGameOpenLeaderboardsUI";
inline constexpr const char* RequestPermission = "KELRequestPermission";
inline constexpr const char* Share = "KELShare";
inline constexpr const char* TrackEvent = "KELTrackEvent";

} // namespace eng::PluginMethod
