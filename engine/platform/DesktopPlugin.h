#pragma once

#include "engine/platform/Plugin.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

struct Options;

// The desktop's own native plug-in: the save folder, analytics to a log file, a local game
// service kept in a file, house-ad timings and the browser. Everything is polled: waits are
// measured on the clocks of its settings, never on threads.
class DesktopPlugin : public Plugin {
public:
    struct Settings {
        std::string dataDir;             // --data-dir ("" : the XDG default)
        std::string xdgDataHome;         // $XDG_DATA_HOME ("" when unset)
        std::string home;                // $HOME ("" when unset)
        bool openBrowser = true;         // false: web addresses are checked and logged, not opened
        std::function<double()> seconds; // time since start (default: eng::Time::Elapsed)
        std::function<long()> frames;    // frames begun (default: eng::Time::FrameCount)
        // Starts a program with these arguments, no shell (default: posix_spawnp, not waited for).
        std::function<bool(const std::vector<std::string>&)> launch;
    };

    static constexpr int kSignInFrames = 5;   // frames a sign-in stays pending
    static constexpr double kAdSeconds = 2.0; // how long an interstitial or a video shows
    static constexpr const char* kAnalyticsFile = "analytics.log";
    static constexpr const char* kGameServiceFile = "gameservice.json";
    static constexpr const char* kAppFolder = "cookie-stack";

    explicit DesktopPlugin(Settings settings);
    ~DesktopPlugin() override;
    // The plug-in for a run of the program with these options and this process's environment.
    static std::unique_ptr<DesktopPlugin> FromOptions(const Options& options);

    // The save folder: dataDir, else xdgDataHome/cookie-stack, else home/.local/share/cookie-stack;
    // "" when none of them is known.
    static std::string ResolveDataFolder(const std::string& dataDir, const std::string& xdgDataHome,
                                         const std::string& home);
    // Whether a web address may be handed to the browser: http or https, no spaces or control bytes.
    static bool IsOpenableUrl(std::string_view url);

    PluginObject GetStaticObject(std::string_view classPath, std::string_view field) override;
    PluginObject NewObject(std::string_view classPath) override;
    std::optional<PluginValue> Call(PluginObject object, std::string_view method,
                                    const PluginArgs& args) override;
    std::optional<PluginValue> CallStatic(std::string_view classPath, std::string_view method,
                                          const PluginArgs& args) override;
    bool OpenUrl(std::string_view url) override;

    // The save folder, made on first use; "" when it cannot be made.
    std::string DataFolder();

private:
    struct Ad {
        bool showing = false;
        double start = 0;
    };
    using Handler = std::function<std::optional<PluginValue>(const PluginArgs&)>;
    struct Method {
        std::string signature; // one letter per argument: s string, b bool, i int, l 64-bit
        Handler handler;
    };

    void AddActivityMethods();
    void AddSystemMethods();
    void AddAdMethods();
    void AddGameServiceMethods();
    static bool Fits(const std::string& signature, const PluginArgs& args);
    void Advance(); // ends the ads whose time is over

    bool TrackEvent(const std::string& name);
    void LoadGameService();
    bool SaveGameService();
    int ConnectResult();

    Settings m_settings;
    std::map<std::string, Method, std::less<>> m_activity;
    std::map<std::string, Method, std::less<>> m_system;
    std::set<PluginObject> m_bridges;
    PluginObject m_nextObject = 2;
    std::string m_dataFolder;
    bool m_dataFolderMade = false;
    std::vector<int> m_children; // browser launches still to be reaped

    Ad m_interstitial;
    Ad m_video;
    int m_videoReward = 0;

    long m_connectFrame = -1; // frame of the sign-in request, -1 before any
    bool m_gameServiceLoaded = false;
    std::set<std::string> m_achievements;
    std::map<std::string, int64_t> m_bestScores;
};

} // namespace eng
