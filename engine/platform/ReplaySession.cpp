#include "engine/platform/ReplaySession.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlugin.h"
#include "engine/platform/Input.h"
#include "engine/platform/SaveFolderLock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr uintmax_t kMaxReplayedFile = 256 * 1024; // larger files (logs) are not part of the records

Replay s_replayRecorded;
Replay s_replayPlayed;
std::string s_replayFile;
bool s_replayIsPlaying = false;
size_t s_replayNext = 0;
std::string s_replayFolderMade; // the folder a replay plays in, made for it and removed at the end

std::string ReplayEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool ReplayFolderFree(const std::string& folder) {
    std::error_code ec;
    if (!fs::exists(folder, ec)) return true;
    return fs::is_directory(folder, ec) && fs::is_empty(folder, ec);
}

// Writes the replay's save files into `folder`, with their times, so the game finds the same slots.
bool RestoreSaveFiles(const std::string& folder, const std::vector<ReplayFile>& files, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    for (const ReplayFile& f : files) {
        const fs::path path = fs::path(folder) / f.name;
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(f.bytes.data(), static_cast<std::streamsize>(f.bytes.size()));
        if (!out.flush()) {
            error = "cannot write " + path.string();
            return false;
        }
        out.close();
        fs::last_write_time(path, fs::file_time_type(fs::file_time_type::duration(f.modified)), ec);
    }
    return true;
}

bool StartReplay(const AppConfig& config, Options& options, std::string& error) {
    const std::string& file = options.replay;
    if (!options.script.empty()) {
        error = "--replay cannot be combined with --script";
        return false;
    }
    for (const auto& [name, value] : options.extra)
        for (const AppOption& own : config.options)
            if (own.name == name && !own.replayed) {
                error = "--replay cannot be combined with --" + name;
                return false;
            }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the replay " + file;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (!Replay::Parse(text.str(), s_replayPlayed, error)) {
        error = file + ": " + error;
        return false;
    }
    if (s_replayPlayed.version != SystemInfo::AppVersion()) {
        error = file + " was recorded by version " + s_replayPlayed.version + "; this is version " +
                SystemInfo::AppVersion() + ", and a replay plays only in the version that recorded it";
        return false;
    }
    std::string folder = options.dataDir;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / (config.name + "-replay-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a save folder for the replay";
            return false;
        }
        folder = s_replayFolderMade = pattern;
    } else if (!ReplayFolderFree(folder)) {
        // The replay's records would mix with those already there.
        error = "--data-dir " + folder + " must be empty or missing for a replay";
        return false;
    }
    if (!RestoreSaveFiles(folder, s_replayPlayed.files, error)) return false;
    options.dataDir = folder;
    options.seed = s_replayPlayed.seed;
    options.lang = s_replayPlayed.lang;
    options.extra = s_replayPlayed.options;
    s_replayFile = file;
    s_replayIsPlaying = true;
    s_replayNext = 0;
    if (!s_replayPlayed.frames.empty())
        Window::SetHeadlessSize(s_replayPlayed.frames[0].width, s_replayPlayed.frames[0].height);
    Log::Info("replay " + file + ": " + std::to_string(s_replayPlayed.frames.size()) + " frames");
    return true;
}
} // namespace

std::string ReplaySession::SaveFolder(const Options& options) {
    return DesktopPlugin::ResolveDataFolder(options.dataDir, ReplayEnv("XDG_DATA_HOME"), ReplayEnv("HOME"));
}

std::vector<ReplayFile> ReplaySession::ReadSaveFiles(const std::string& folder) {
    std::vector<ReplayFile> files;
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) return files;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file(ec) || entry.file_size(ec) > kMaxReplayedFile) continue;
        if (entry.path().filename() == SaveFolderLock::kFile) continue; // a running copy's, not a save
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        ReplayFile f;
        f.name = entry.path().filename().string();
        f.bytes = bytes.str();
        f.modified = static_cast<int64_t>(entry.last_write_time(ec).time_since_epoch().count());
        files.push_back(std::move(f));
    }
    std::sort(files.begin(), files.end(),
              [](const ReplayFile& a, const ReplayFile& b) { return a.name < b.name; });
    return files;
}

bool ReplaySession::Begin(const AppConfig& config, Options& options, std::string& error) {
    s_replayIsPlaying = false;
    s_replayFile.clear();
    s_replayRecorded = Replay();
    if (!options.replay.empty()) return StartReplay(config, options, error);
    // An unseeded run draws its seed here, so its replay can use the same one.
    if (!options.seed) options.seed = static_cast<uint32_t>(std::time(nullptr));
    s_replayRecorded.version = SystemInfo::AppVersion();
    s_replayRecorded.seed = *options.seed;
    s_replayRecorded.lang = options.lang.empty() ? SystemInfo::SystemLanguage() : options.lang;
    for (const auto& [name, value] : options.extra)
        for (const AppOption& own : config.options)
            if (own.name == name && own.replayed) s_replayRecorded.options.emplace_back(name, value);
    s_replayRecorded.files = ReadSaveFiles(SaveFolder(options));
    return true;
}

bool ReplaySession::Frame(float& dt) {
    if (!s_replayIsPlaying) {
        ReplayFrame f;
        f.dt = dt;
        f.position = Input::PointerPosition();
        f.down = Input::PointerDown();
        f.held = Input::PointerHeld();
        f.up = Input::PointerUp();
        f.back = Input::BackPressed();
        f.paused = Window::Paused();
        f.width = Screen::Width();
        f.height = Screen::Height();
        s_replayRecorded.frames.push_back(f);
        return true;
    }
    if (s_replayNext >= s_replayPlayed.frames.size()) return false;
    const ReplayFrame& f = s_replayPlayed.frames[s_replayNext++];
    dt = f.dt;
    Input::SetState(f.position, f.down, f.held, f.up, f.back);
    Screen::SetSize(f.width, f.height);
    Window::SetPaused(f.paused);
    return true;
}

void ReplaySession::End() {
    if (!s_replayFolderMade.empty()) {
        std::error_code ec;
        fs::remove_all(s_replayFolderMade, ec);
        s_replayFolderMade.clear();
    }
}

bool ReplaySession::Playing() {
    return s_replayIsPlaying;
}
const std::string& ReplaySession::PlayingFile() {
    return s_replayFile;
}
const Replay& ReplaySession::Recorded() {
    return s_replayRecorded;
}

} // namespace eng
