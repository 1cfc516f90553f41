#pragma once

#include <string>

// The settings of the build that identify the app with outside services: ad ids, the game-service
// leaderboard, the web pages of the menu and the native plug-in's class paths. They live in
// "Resources/Settings/Build"; a missing file or key leaves that value empty, with a log line.
struct KelBuildSettings {
    // Native plug-in.
    std::string playerClass;       // the engine's player class
    std::string activityField;     // its field holding the current activity
    std::string systemBridgeClass; // the plug-in's system bridge class
    std::string adBridgeClass;     // the plug-in's ad bridge class

    // AdMob: application id ("publisher~app") and unit ids ("publisher/unit").
    std::string adMobAppId;
    std::string adMobBanner;
    std::string adMobNative;
    std::string adMobInterstitial;
    std::string adMobMovie;
    // Adfurikun ad space ids (24 lower-case hexadecimal digits).
    std::string adfuriBanner;
    std::string adfuriNative;
    std::string adfuriInterstitial;
    std::string adfuriMovie;

    // Game service.
    std::string leaderboardId;

    // Pages of the menu: a web address, a page of the content ("Resources/...html", opened from its
    // file), or "" where the project has none (its button is hidden).
    std::string developerPageUrl;
    std::string privacyPolicyUrl;
    std::string reviewPageUrl;

    static constexpr const char* kPath = "Resources/Settings/Build";

    // The settings of this run, read from kPath on first use.
    static const KelBuildSettings& Get();
    // Reads the settings from a content path; missing values stay empty and are logged.
    static KelBuildSettings Load(const std::string& path);
    // Forgets the settings read; the next Get() reads them again (tests).
    static void Reset();
};
