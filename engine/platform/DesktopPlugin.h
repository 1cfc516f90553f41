#pragma once

#include "engine/platform/DesktopActivity.h"
#include "engine/platform/DesktopAds.h"
#include "engine/platform/DesktopGameService.h"
#include "engine/platform/DesktopMethods.h"
#include "engine/platform/DesktopScreens.h"
#include "engine/platform/DesktopSystem.h"
#include "engine/platform/Plugin.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace eng {

struct Options;

// The desktop's own native plug-in: the save folder, the browser, and the native methods by group
// (DesktopActivity, DesktopSystem, DesktopAds, DesktopGameService), each group with its own state.
// Everything is polled: waits are measured on the clocks of its settings, never on threads.
class DesktopPlugin : public Plugin {
public:
    struct Settings {
        std::string dataDir;             // --data-dir ("" : the XDG default)
        std::string xdgDataHome;         // $XDG_DATA_HOME ("" when unset)
        std::string xdgStateHome;        // $XDG_STATE_HOME ("" when unset): the analytics log
        std::string home;                // $HOME ("" when unset)
        bool openBrowser = true;         // false: web addresses are checked and logged, not opened
        std::function<double()> seconds; // time since start (default: eng::Time::Elapsed)
        std::function<long()> frames;    // frames begun (default: eng::Time::FrameCount)
        // Starts a program with these arguments, no shell (default: posix_spawnp, not waited for).
        std::function<bool(const std::vector<std::string>&)> launch;
        bool ads = true;                    // false: --no-ads, or "ads": false in the build settings
        std::function<std::string()> today; // the date beside new scores (default: local "YYYY-MM-DD")
    };

    static constexpr int kSignInFrames = DesktopGameService::kSignInFrames;
    static constexpr double kAdSeconds = DesktopAds::kAdSeconds;
    static constexpr const char* kAnalyticsFile = DesktopActivity::kAnalyticsFile;
    static constexpr const char* kGameServiceFile = DesktopGameService::kGameServiceFile;
    static constexpr const char* kBuildSettingsPath =
        "Resources/Settings/Build"; // its "ads": false turns ads off

    explicit DesktopPlugin(Settings settings);
    ~DesktopPlugin() override;
    // The plug-in for a run of the program with these options and this process's environment.
    static std::unique_ptr<DesktopPlugin> FromOptions(const Options& options);

    // The save folder: dataDir, else xdgDataHome/NAME, else home/.local/share/NAME, NAME being the
    // program's data folder (AppConfig::dataFolder);
    // "" when none of them is known.
    static std::string ResolveDataFolder(const std::string& dataDir, const std::string& xdgDataHome,
                                         const std::string& home);
    // Whether an address may be handed to the browser: http or https, or file for a page of the
    // game's content; no spaces or control bytes.
    static bool IsOpenableUrl(std::string_view url);
    static bool IsShippedPage(std::string_view path);

    PluginObject GetStaticObject(std::string_view classPath, std::string_view field) override;
    PluginObject NewObject(std::string_view classPath) override;
    std::optional<PluginValue> Call(PluginObject object, std::string_view method,
                                    const PluginArgs& args) override;
    std::optional<PluginValue> CallStatic(std::string_view classPath, std::string_view method,
                                          const PluginArgs& args) override;
    bool OpenUrl(std::string_view url) override;

    // The save folder, made on first use; "" when it cannot be made.
    std::string DataFolder();
    // The folder of the analytics log (the save folder with --data-dir), made on first use, an
    // older log moved into it; "" when it cannot be made.
    std::string StateFolder();
    // What the plug-in shows in place of the platform's screens; the frame loop draws it.
    DesktopScreens& Screens() { return m_screens; }

private:
    Settings m_settings;
    DesktopMethodTable m_activity; // the methods of the activity object
    DesktopMethodTable m_system;   // the methods of every bridge object
    std::set<PluginObject> m_bridges;
    PluginObject m_nextObject = 2;
    std::string m_dataFolder;
    bool m_dataFolderMade = false;
    std::string m_stateFolder;
    bool m_stateFolderMade = false;
    std::vector<int> m_children; // browser launches still to be reaped

    DesktopActivity m_activityMethods;
    DesktopSystem m_systemMethods;
    DesktopScreens m_screens;
    DesktopAds m_ads;
    DesktopGameService m_gameService;
};

} // namespace eng
