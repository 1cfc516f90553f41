#include "engine/platform/DesktopPlugin.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Options.h"

#include <nlohmann/json.hpp>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr PluginObject kActivity = 1;

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool SpawnDetached(const std::vector<std::string>& args, std::vector<int>& children) {
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    children.push_back(pid);
    return true;
}

std::string UtcNow() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// Text for the log files: bytes that are not UTF-8 are replaced rather than thrown over.
std::string Dump(const nlohmann::json& j, int indent = -1) {
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

const std::string& Str(const PluginArgs& args, size_t i) {
    return std::get<std::string>(args[i]);
}
int64_t Long(const PluginArgs& args, size_t i) {
    if (const auto* l = std::get_if<int64_t>(&args[i])) return *l;
    return std::get<int32_t>(args[i]);
}

const std::optional<PluginValue> kDone = PluginValue{};

} // namespace

DesktopPlugin::DesktopPlugin(Settings settings) : m_settings(std::move(settings)) {
    if (!m_settings.seconds) m_settings.seconds = [] { return Time::Elapsed(); };
    if (!m_settings.frames) m_settings.frames = [] { return Time::FrameCount(); };
    if (!m_settings.launch)
        m_settings.launch = [this](const std::vector<std::string>& args) {
            return SpawnDetached(args, m_children);
        };
    AddActivityMethods();
    AddSystemMethods();
    AddAdMethods();
    AddGameServiceMethods();
}

DesktopPlugin::~DesktopPlugin() {
    for (int pid : m_children)
        waitpid(pid, nullptr, WNOHANG);
}

std::unique_ptr<DesktopPlugin> DesktopPlugin::FromOptions(const Options& options) {
    Settings s;
    s.dataDir = options.dataDir;
    s.xdgDataHome = Env("XDG_DATA_HOME");
    s.home = Env("HOME");
    s.openBrowser = !options.headless; // a headless run never opens windows of other programs
    return std::make_unique<DesktopPlugin>(std::move(s));
}

std::string DesktopPlugin::ResolveDataFolder(const std::string& dataDir, const std::string& xdgDataHome,
                                             const std::string& home) {
    if (!dataDir.empty()) return dataDir;
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (!xdgDataHome.empty() && fs::path(xdgDataHome).is_absolute())
        return (fs::path(xdgDataHome) / kAppFolder).string();
    if (!home.empty()) return (fs::path(home) / ".local" / "share" / kAppFolder).string();
    return "";
}

bool DesktopPlugin::IsOpenableUrl(std::string_view url) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return out;
    };
    std::string head = lower(url.substr(0, 8));
    size_t scheme = head.starts_with("https://") ? 8 : head.starts_with("http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme || url.size() > 2048) return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

std::string DesktopPlugin::DataFolder() {
    if (m_dataFolderMade) return m_dataFolder;
    std::string folder = ResolveDataFolder(m_settings.dataDir, m_settings.xdgDataHome, m_settings.home);
    if (folder.empty()) {
        Log::Error("DesktopPlugin: no save folder: neither --data-dir, XDG_DATA_HOME nor HOME is set");
        return "";
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        Log::Error("DesktopPlugin: cannot make the save folder " + folder + ": " + ec.message());
        return "";
    }
    m_dataFolder = folder;
    m_dataFolderMade = true;
    return m_dataFolder;
}

PluginObject DesktopPlugin::GetStaticObject(std::string_view classPath, std::string_view field) {
    return field.empty() ? 0 : kActivity;
}

PluginObject DesktopPlugin::NewObject(std::string_view classPath) {
    if (classPath.empty()) return 0;
    PluginObject id = m_nextObject++;
    m_bridges.insert(id);
    return id;
}

bool DesktopPlugin::Fits(const std::string& signature, const PluginArgs& args) {
    if (signature.size() != args.size()) return false;
    for (size_t i = 0; i < args.size(); ++i) {
        const PluginValue& a = args[i];
        bool ok = false;
        switch (signature[i]) {
        case 's':
            ok = std::holds_alternative<std::string>(a);
            break;
        case 'b':
            ok = std::holds_alternative<bool>(a);
            break;
        case 'i':
            ok = std::holds_alternative<int32_t>(a);
            break;
        case 'l':
            ok = std::holds_alternative<int64_t>(a) || std::holds_alternative<int32_t>(a);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

std::optional<PluginValue> DesktopPlugin::Call(PluginObject object, std::string_view method,
                                               const PluginArgs& args) {
    Advance();
    const auto* table = object == kActivity ? &m_activity : m_bridges.count(object) ? &m_system : nullptr;
    if (!table) return std::nullopt;
    auto it = table->find(method);
    if (it == table->end()) {
        Log::Warn("DesktopPlugin: no method " + std::string(method));
        return std::nullopt;
    }
    if (!Fits(it->second.signature, args)) {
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
    for (auto it = m_children.begin(); it != m_children.end();)
        it = waitpid(*it, nullptr, WNOHANG) != 0 ? m_children.erase(it) : it + 1;
    if (!IsOpenableUrl(url)) {
        Log::Warn("DesktopPlugin: refused to open a web address that is not plain http or https");
        return false;
    }
    if (!m_settings.openBrowser) {
        Log::Info("DesktopPlugin: would open " + std::string(url));
        return true;
    }
    // The address is one argument of xdg-open itself; no shell ever reads it.
    if (!m_settings.launch({"xdg-open", std::string(url)})) {
        Log::Warn("DesktopPlugin: cannot start xdg-open");
        return false;
    }
    return true;
}

void DesktopPlugin::Advance() {
    double now = m_settings.seconds();
    if (m_interstitial.showing && now - m_interstitial.start >= kAdSeconds) m_interstitial.showing = false;
    if (m_video.showing && now - m_video.start >= kAdSeconds) {
        m_video.showing = false;
        m_videoReward = 1; // watched to the end
    }
}

void DesktopPlugin::AddActivityMethods() {
    auto& a = m_activity;
    auto none = [](const PluginArgs&) { return kDone; };
    for (const char* m : {"KELExitDialog", "KELRequestPermission"})
        a[m] = {"", none};
    a["KELShare"] = {"ss", [](const PluginArgs& args) {
                         Log::Info("DesktopPlugin: share \"" + Str(args, 0) + "\" " + Str(args, 1));
                         return kDone;
                     }};
    // The desktop has no exit dialog to confirm or cancel.
    a["KELExitDialogPushOk"] = {"", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    a["KELExitDialogPushCancel"] = {"", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    a["KELGetPermissionStatus"] = {"",
                                   [](const PluginArgs&) { return std::optional<PluginValue>(int32_t(0)); }};
    a["KELTrackEvent"] = {"s", [this](const PluginArgs& args) -> std::optional<PluginValue> {
                              if (!TrackEvent(Str(args, 0))) return std::nullopt;
                              return kDone;
                          }};
}

void DesktopPlugin::AddSystemMethods() {
    auto& s = m_system;
    s["GetLocalDataPath"] = {"", [this](const PluginArgs&) -> std::optional<PluginValue> {
                                 std::string folder = DataFolder();
                                 if (folder.empty()) return std::nullopt;
                                 return folder;
                             }};
    // The app's own external files are its save folder on the desktop.
    s["GetExternalFilesPath"] = s["GetLocalDataPath"];
    s["ExternalLocalStorageDirectory"] = {
        "", [this](const PluginArgs&) -> std::optional<PluginValue> { return m_settings.home; }};
    s["GetExternalLocalStoragePublicPath"] = {"", [this](const PluginArgs&) -> std::optional<PluginValue> {
                                                  if (m_settings.home.empty()) return std::string();
                                                  return (fs::path(m_settings.home) / "Pictures").string();
                                              }};
    s["CheckInstallApp"] = {"s", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    s["RunApp"] = {"ss", [](const PluginArgs&) { return kDone; }};
    s["RunAppSend"] = {"sss", [](const PluginArgs&) { return kDone; }};
}

void DesktopPlugin::AddAdMethods() {
    auto& a = m_activity;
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
                                               m_interstitial = {true, m_settings.seconds()};
                                           return kDone;
                                       }};
    a["KELAdMobVideoAdShow"] = {"", [this](const PluginArgs&) {
                                    if (!m_video.showing) {
                                        m_video = {true, m_settings.seconds()};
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

void DesktopPlugin::AddGameServiceMethods() {
    auto& a = m_activity;
    a["KELPlayGameConnect"] = {"b", [this](const PluginArgs&) {
                                   LoadGameService();
                                   if (m_connectFrame < 0) m_connectFrame = m_settings.frames();
                                   return kDone;
                               }};
    a["KELPlayGameConnectResult"] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(int32_t(ConnectResult())); }};
    a["KELPlayGameIsSignIn"] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(ConnectResult() == 0); }};
    a["KELPlayGameAchievementUnlock"] = {"s", [this](const PluginArgs& args) -> std::optional<PluginValue> {
                                             const std::string& id = Str(args, 0);
                                             if (ConnectResult() != 0 || id.empty() ||
                                                 m_achievements.count(id))
                                                 return kDone;
                                             m_achievements.insert(id);
                                             if (!SaveGameService()) return std::nullopt;
                                             return kDone;
                                         }};
    a["KELPlayGameLeaderboardsSubmit"] = {"sl", [this](const PluginArgs& args) -> std::optional<PluginValue> {
                                              const std::string& id = Str(args, 0);
                                              int64_t score = Long(args, 1);
                                              if (ConnectResult() != 0 || id.empty()) return kDone;
                                              auto it = m_bestScores.find(id);
                                              if (it != m_bestScores.end() && it->second >= score)
                                                  return kDone;
                                              m_bestScores[id] = score;
                                              if (!SaveGameService()) return std::nullopt;
                                              return kDone;
                                          }};
    // The service's pages have no screen yet: they close as soon as they open.
    auto none = [](const PluginArgs&) { return kDone; };
    a["KELPlayGameOpenAchievementUI"] = {"", none};
    a["KELPlayGameOpenLeaderboardsUI"] = {"s", none};
    a["KELPlayGameAchievementUIBusy"] = {"",
                                         [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    a["KELPlayGameLeaderboardsUIBusy"] = {
        "", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
}

int DesktopPlugin::ConnectResult() {
    if (m_connectFrame < 0) return -1; // never asked to sign in
    return m_settings.frames() - m_connectFrame < kSignInFrames ? 1 : 0;
}

bool DesktopPlugin::TrackEvent(const std::string& name) {
    std::string folder = DataFolder();
    if (folder.empty()) return false;
    std::string line = Dump(nlohmann::json{{"name", name}, {"time", UtcNow()}}) + "\n";
    std::string path = (fs::path(folder) / kAnalyticsFile).string();
    std::FILE* f = std::fopen(path.c_str(), "ab");
    if (!f) {
        Log::Warn("DesktopPlugin: cannot open " + path);
        return false;
    }
    bool ok = std::fwrite(line.data(), 1, line.size(), f) == line.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) Log::Warn("DesktopPlugin: cannot write " + path);
    return ok;
}

void DesktopPlugin::LoadGameService() {
    if (m_gameServiceLoaded) return;
    m_gameServiceLoaded = true;
    std::string folder = DataFolder();
    if (folder.empty()) return;
    fs::path path = fs::path(folder) / kGameServiceFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    bool ok = !j.is_discarded() && j.is_object();
    if (ok) {
        if (auto it = j.find("achievements"); it != j.end() && it->is_array())
            for (const auto& id : *it)
                if (id.is_string() && !id.get<std::string>().empty())
                    m_achievements.insert(id.get<std::string>());
        if (auto it = j.find("leaderboards"); it != j.end() && it->is_object())
            for (const auto& [id, score] : it->items())
                if (score.is_number_integer()) m_bestScores[id] = score.get<int64_t>();
    }
    if (!ok) {
        // Kept aside, not overwritten: the next save starts a fresh file.
        fs::path aside = path;
        aside += ".broken";
        fs::rename(path, aside, ec);
        Log::Warn("DesktopPlugin: " + path.string() + " is broken; moved aside to " + aside.string());
    }
}

bool DesktopPlugin::SaveGameService() {
    std::string folder = DataFolder();
    if (folder.empty()) return false;
    nlohmann::json j;
    j["achievements"] = nlohmann::json::array();
    for (const auto& id : m_achievements)
        j["achievements"].push_back(id);
    j["leaderboards"] = nlohmann::json::object();
    for (const auto& [id, score] : m_bestScores)
        j["leaderboards"][id] = score;
    std::string text = Dump(j, 2) + "\n";

    // Written whole to a temporary file and renamed over the old one: a crash leaves one or the other.
    fs::path path = fs::path(folder) / kGameServiceFile;
    fs::path temp = path;
    temp += ".tmp";
    std::FILE* f = std::fopen(temp.string().c_str(), "wb");
    bool ok = f != nullptr;
    if (f) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        ok = std::fflush(f) == 0 && ok;
        ok = fsync(fileno(f)) == 0 && ok;
        ok = std::fclose(f) == 0 && ok;
    }
    std::error_code ec;
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        Log::Warn("DesktopPlugin: cannot write " + path.string());
    }
    return ok;
}

} // namespace eng
