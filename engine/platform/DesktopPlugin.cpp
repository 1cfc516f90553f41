/*
 * Routes native calls by object: the activity object has one method table, and the objects made by
 * NewObject share another. The constructor lets each method group fill its table, then Call ends
 * ads that are over, picks the table, checks the arguments against the signature and runs the
 * handler. Ads, game service and quit card share one DesktopScreens. The save and state folders
 * are made on first use and remembered, and OpenUrl checks an address before starting a browser
 * for it.
 */
#include "engine/platform/DesktopPlugin.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/App.h"
#include "engine/platform/Options.h"
#include "engine/platform/PluginMethods.h"
#include "engine/platform/Report.h"
#include "engine/platform/Resources.h"
#include "engine/platform/UserFolders.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>

extern char** environ;

namespace eng {

namespace fs = std::filesystem;

namespace {

// Bridge ids count up from 2 and 0 stands for no object, so this id cannot collide with either.
constexpr PluginObject kActivity = 1;

// An unset variable and an empty one look the same to callers. The null test is needed because a
// std::string cannot be built from a null pointer.
std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

#ifdef __EMSCRIPTEN__
bool SpawnDetached(const std::vector<std::string>&, std::vector<int>&) {
    return false;
} // a page starts no programs
#else
// Starts a program without waiting for it and records its pid in children, so that it can be
// reaped later; otherwise an ended child would stay a zombie while the game runs.
bool SpawnDetached(const std::vector<std::string>& args, std::vector<int>& children) {
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    // posix_spawnp takes non-const pointers, hence the cast. They point into args, which outlives
    // the call.
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The result is an error number, 0 for success. The program is looked up on PATH and inherits
    // this process's environment.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    children.push_back(pid);
    return true;
}
#endif

// Fills only the clocks the caller left empty, so a caller can supply its own time, frame count
// and date.
DesktopPlugin::Settings WithDefaultClocks(DesktopPlugin::Settings s) {
    if (!s.seconds) s.seconds = [] { return Time::Elapsed(); };
    if (!s.frames) s.frames = [] { return Time::FrameCount(); };
    if (!s.today)
        s.today = [] {
            std::time_t now = std::time(nullptr);
            std::tm local{};
            localtime_r(&now, &local);
            // The date takes ten characters and a terminating zero, which fits.
            char text[16];
            std::strftime(text, sizeof text, "%Y-%m-%d", &local);
            return std::string(text);
        };
    return s;
}

} // namespace

// Members are built in the order the header declares them: the settings come first, so the groups
// receive clocks already filled in, and the screens come before the ads and game service that keep
// references to them. The groups and handlers hold pointers to this object, so it must stay where
// it was built.
DesktopPlugin::DesktopPlugin(Settings settings)
    : m_settings(WithDefaultClocks(std::move(settings))), m_activityMethods([this] { return StateFolder(); }),
      m_systemMethods([this] { return DataFolder(); }, m_settings.home), m_screens(m_settings.seconds),
      m_ads(m_screens), m_gameService(
                            m_settings.frames, [this] { return DataFolder(); }, m_screens, m_settings.today) {
    m_screens.SetAdsEnabled(m_settings.ads);
    m_screens.MakeCurrent();
    // A launcher given in the settings takes the place of the real one, and then no pid is
    // recorded here.
    if (!m_settings.launch)
        m_settings.launch = [this](const std::vector<std::string>& args) {
            return SpawnDetached(args, m_children);
        };
    m_activityMethods.AddMethods(m_activity);
    m_systemMethods.AddMethods(m_system);
    m_ads.AddMethods(m_activity);
    m_gameService.AddMethods(m_activity);
    // The back key on the title asks whether to quit; a page that quits goes back to where it was
    // opened from, as a phone's back leaves an app.
    m_screens.SetQuitHandler([] { Engine::Get().RequestQuit(); });
    m_activity[PluginMethod::ExitDialog] = {"", [this](const PluginArgs&) {
                                                m_screens.OpenQuit();
                                                return DesktopArgs::kDone;
                                            }};
    // Polled after ExitDialog has opened the card; it reports the player's choice.
    m_activity[PluginMethod::ExitDialogPushOk] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(m_screens.QuitChosen()); }};
}

// WNOHANG keeps the exit from waiting on a browser that is still running.
DesktopPlugin::~DesktopPlugin() {
    for (int pid : m_children)
        waitpid(pid, nullptr, WNOHANG);
}

std::unique_ptr<DesktopPlugin> DesktopPlugin::FromOptions(const Options& options) {
    Settings s;
    s.dataDir = options.dataDir;
    s.xdgDataHome = Env("XDG_DATA_HOME");
    s.xdgStateHome = Env("XDG_STATE_HOME");
    s.home = Env("HOME");
    s.openBrowser = !options.headless; // a headless run never opens windows of other programs
    std::string error;
    const Value* build = Resources::LoadJson(kBuildSettingsPath, error);
    // Ads stay on unless --no-ads is given or the build settings hold a real boolean false. A
    // missing settings file, a missing key or a value of another type leaves them on.
    s.ads = !options.noAds && !(build && (*build)["ads"].IsBool() && !(*build)["ads"].AsBool(true));
    auto plugin = std::make_unique<DesktopPlugin>(std::move(s));
    // What the stand-in screens show at the end of the run, for scripted checks.
    Report::AddSection("desktopScreens", [] {
        Value v = Value::MakeObject();
        // Looked up when the report is written, not captured now, so the section holds no pointer
        // to this plug-in. With no current screens it reports "none", false, 0 and an empty button
        // list.
        DesktopScreens* screens = DesktopScreens::Current();
        // Indexed by the numeric value of Open(), so the order here must follow that enum, and a
        // new sheet needs a name at its place.
        static const char* const kNames[] = {"none",         "leaderboard", "achievements",
                                             "interstitial", "video",       "quit"};
        v.Set("open", std::string(screens ? kNames[static_cast<int>(screens->Open())] : "none"));
        v.Set("banner", screens && screens->BannerShown());
        v.Set("videoReward", screens ? screens->VideoReward() : 0);
        v.Set("ads", screens && screens->AdsEnabled());
        // In the script's frame: 576 x 1024, origin top left.
        Value buttons = Value::MakeArray();
        if (screens)
            for (const DesktopScreens::CardButton& b : screens->Buttons()) {
                Value button = Value::MakeObject();
                button.Set("name", b.name);
                button.Set("x", b.rect.x);
                button.Set("y", b.rect.y);
                button.Set("w", b.rect.width);
                button.Set("h", b.rect.height);
                buttons.Push(std::move(button));
            }
        v.Set("buttons", std::move(buttons));
        v.Set("openedNotice", screens && screens->OpenedNoticeShown());
        return v;
    });
    return plugin;
}

std::string DesktopPlugin::ResolveDataFolder(const std::string& dataDir, const std::string& xdgDataHome,
                                             const std::string& home) {
    return UserFolders::Resolve(UserFolders::Kind::Data,
                                {dataDir, xdgDataHome, home, App::Config().dataFolder});
}

// The scheme is compared without regard to case. What follows it is checked only for length,
// spaces and control bytes, except that a file address must also name a shipped page.
bool DesktopPlugin::IsOpenableUrl(std::string_view url) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    };
    // Eight characters cover the longest prefix tested, and substr accepts a shorter address.
    std::string head = lower(url.substr(0, 8));
    size_t scheme = head.starts_with("https://") ? 8 : head.starts_with("http://") ? 7 : 0;
    const bool file = scheme == 0 && head.starts_with("file:///");
    if (file) scheme = 7;
    // Refuses an unknown scheme, a scheme with nothing after it and anything longer than 2048
    // bytes.
    if (scheme == 0 || url.size() == scheme || url.size() > 2048) return false;
    // The unsigned type matters: with a signed char, bytes from 0x80 up would be negative and
    // refused as control bytes.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return !file || IsShippedPage(url.substr(scheme));
}

// A file address names a page of the game's own content (its privacy text), never any other file;
// a browser tab opens no files of the page's own store.
bool DesktopPlugin::IsShippedPage(std::string_view path) {
#ifdef __EMSCRIPTEN__
    return false;
#endif
    std::error_code ec;
    // Both paths are resolved first, so ".." parts and symbolic links are followed before the
    // comparison and the page is judged by where it really lies.
    const fs::path page = fs::weakly_canonical(fs::path(path), ec);
    const fs::path root = fs::weakly_canonical(fs::path(Resources::Root()), ec);
    if (ec || page.extension() != ".html" || !fs::is_regular_file(page, ec)) return false;
    // Compares whole path parts, not characters: with the root /a/game, /a/game/x.html matches,
    // while /a/game2/x.html differs at the second part. The page lies inside when every part of
    // the root was matched.
    const auto [end, at] = std::mismatch(root.begin(), root.end(), page.begin(), page.end());
    return end == root.end() && !root.empty();
}

// Only success is remembered. After a failure the next call tries again, and logs again if it
// still fails.
std::string DesktopPlugin::DataFolder() {
    if (m_dataFolderMade) return m_dataFolder;
    std::string folder = ResolveDataFolder(m_settings.dataDir, m_settings.xdgDataHome, m_settings.home);
    if (folder.empty()) {
        Log::Error("DesktopPlugin: no save folder: neither --data-dir, XDG_DATA_HOME nor HOME is set");
        return "";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    // A folder that already exists is no error for create_directories, so the error code and the
    // directory test decide, not its return value.
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Error("DesktopPlugin: cannot make the save folder " + folder + ": " + ec.message());
        return "";
    }
    m_dataFolder = folder;
    m_dataFolderMade = true;
    return m_dataFolder;
}

// Works like DataFolder, but for the log, and also brings over a log left in the save folder the
// first time it succeeds.
std::string DesktopPlugin::StateFolder() {
    if (m_stateFolderMade) return m_stateFolder;
    const std::string folder =
        UserFolders::Resolve(UserFolders::Kind::State, {m_settings.dataDir, m_settings.xdgStateHome,
                                                        m_settings.home, App::Config().dataFolder});
    if (folder.empty()) {
        Log::Error("DesktopPlugin: no state folder: neither --data-dir, XDG_STATE_HOME nor HOME is set");
        return "";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Error("DesktopPlugin: cannot make the state folder " + folder + ": " + ec.message());
        return "";
    }
    // Earlier versions kept the log beside the saves.
    const std::string data = ResolveDataFolder(m_settings.dataDir, m_settings.xdgDataHome, m_settings.home);
    UserFolders::MoveFromDataFolder(data, folder, kAnalyticsFile);
    m_stateFolder = folder;
    m_stateFolderMade = true;
    return m_stateFolder;
}

// Any named field gives the activity, whatever the class; 0 is returned only for an empty field
// name.
PluginObject DesktopPlugin::GetStaticObject(std::string_view classPath, std::string_view field) {
    return field.empty() ? 0 : kActivity;
}

// Ids are not reused, and each new object answers the same table of system methods whatever its
// class path.
PluginObject DesktopPlugin::NewObject(std::string_view classPath) {
    if (classPath.empty()) return 0;
    PluginObject id = m_nextObject++;
    m_bridges.insert(id);
    return id;
}

std::optional<PluginValue> DesktopPlugin::Call(PluginObject object, std::string_view method,
                                               const PluginArgs& args) {
    // Runs before the lookup, so a handler that polls an ad sees one whose time is up as already
    // ended.
    m_ads.Advance();
    // An id that is neither the activity nor a known bridge gets nullopt without a log line,
    // unlike a wrong method or wrong arguments.
    const auto* table = object == kActivity ? &m_activity : m_bridges.count(object) ? &m_system : nullptr;
    if (!table) return std::nullopt;
    auto it = table->find(method);
    if (it == table->end()) {
        Log::Warn("DesktopPlugin: no method " + std::string(method));
        return std::nullopt;
    }
    // Handlers read their arguments by position and type without checking them again, so a call
    // that does not fit must stop here.
    if (!DesktopArgs::Fits(it->second.signature, args)) {
        Log::Warn("DesktopPlugin: " + std::string(method) + " called with arguments that do not fit (" +
                  it->second.signature + ")");
        return std::nullopt;
    }
    return it->second.handler(args);
}

std::optional<PluginValue> DesktopPlugin::CallStatic(std::string_view classPath, std::string_view method,
                                                     const PluginArgs& args) {
    return std::nullopt; // the desktop plug-in has no class-wide methods
}

bool DesktopPlugin::OpenUrl(std::string_view url) {
    // Reaps the browser launches that have ended. waitpid gives 0 only for a child still running,
    // which stays on the list; an ended child, or one that can no longer be waited for, is erased.
    for (auto it = m_children.begin(); it != m_children.end();)
        it = waitpid(*it, nullptr, WNOHANG) != 0 ? m_children.erase(it) : it + 1;
    if (!IsOpenableUrl(url)) {
        Log::Warn("DesktopPlugin: refused to open an address that is not plain http, https or file");
        return false;
    }
    // Placed after the check, so a run without a browser refuses the same addresses as a normal
    // one and otherwise reports success and shows the notice.
    if (!m_settings.openBrowser) {
        Log::Info("DesktopPlugin: would open " + std::string(url));
        m_screens.NoteOpenedInBrowser();
        return true;
    }
#ifdef __EMSCRIPTEN__
    // In a page the browser opens it, in a tab of its own that has no hold on the game's.
    const std::string address(url);
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener,noreferrer'); }, address.c_str());
    m_screens.NoteOpenedInBrowser();
    return true;
#endif
    // The address is one argument of xdg-open itself; no shell ever reads it.
    if (!m_settings.launch({"xdg-open", std::string(url)})) {
        Log::Warn("DesktopPlugin: cannot start xdg-open");
        return false;
    }
    // Reached only when the launch succeeded, so the notice is not shown for a browser that could
    // not be started.
    m_screens.NoteOpenedInBrowser();
    return true;
}

} // namespace eng
