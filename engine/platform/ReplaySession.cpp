/*
 * Sits between the platform's input and the game: it either records each frame's input or replaces
 * it with that of a replay. Begin chooses the mode, fills in the options the run will use and has
 * to come before Frame. Frame is then called once a frame and either adds to the recorded run or
 * steps through the played one, writing its values into Input, Screen and Window. End removes the
 * temporary save folder if one was made. The state is shared in file-wide variables, so there is
 * one session at a time.
 */
#include "engine/platform/ReplaySession.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopPlugin.h"
#include "engine/platform/Input.h"
#include "engine/platform/SafeFile.h"
#include "engine/platform/SaveFolderLock.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {
constexpr uintmax_t kMaxReplayedFile = 256 * 1024; // larger files (logs) are not part of the records

// Filled only while recording; during a replay it stays as empty as Begin left it.
Replay s_replayRecorded;
Replay s_replayPlayed;
std::string s_replayFile;
bool s_replayIsPlaying = false;
bool s_seedGiven = false;
size_t s_replayRun = 0;         // the run playing
uint32_t s_replayInRun = 0;     // frames of it already played
std::string s_replayFolderMade; // the folder a replay plays in, made for it and removed at the end

// An unset variable reads as empty text, because a std::string may not be built from a null
// pointer.
std::string ReplayEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A missing path or an empty folder will do; an ordinary file of that name will not.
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
        std::string why;
        if (!SafeFile::WriteWhole(path.string(), f.bytes, &why)) {
            error = "cannot write " + path.string() + ": " + why;
            return false;
        }
        // Has to follow the write, which gives the file the current time. The number is a tick
        // count of the file clock, as ReadSaveFiles took it.
        fs::last_write_time(path, fs::file_time_type(fs::file_time_type::duration(f.modified)), ec);
    }
    return true;
}

// The replay's own header lines, checked as the command line checks the same options: a replay
// is input like any other and may have been written by hand.
bool CheckReplayHeader(const AppConfig& config, const Replay& replay, std::string& error) {
    const std::string& lang = replay.lang;
    // A recorded language is a two-letter code, as the system's own setting is read.
    if (!lang.empty() && (lang.size() != 2 || !std::islower(static_cast<unsigned char>(lang[0])) ||
                          !std::islower(static_cast<unsigned char>(lang[1])))) {
        error = "lang " + lang.substr(0, 40) + " is not a two-letter language code";
        return false;
    }
    for (size_t i = 0; i < replay.options.size(); ++i) {
        const auto& [name, value] = replay.options[i];
        const std::string line = "option " + name + (value.empty() ? "" : " " + value);
        // A named copy: clang before 16 cannot capture a structured binding.
        const std::string& optionName = name;
        const auto own = std::find_if(config.options.begin(), config.options.end(),
                                      [&](const AppOption& o) { return o.name == optionName; });
        // Begin records only options marked `replayed`, so any other name here did not come from a
        // recording.
        if (own == config.options.end() || !own->replayed) {
            error = line + ": not an option a replay repeats";
            return false;
        }
        for (size_t j = 0; j < i; ++j)
            if (replay.options[j].first == name) {
                error = line + ": given twice";
                return false;
            }
        // An empty `value` in the option's description marks a plain switch. A switch given a
        // value is refused, and so is an option that needs one and has none; `accepts` is asked
        // only about a value that is present.
        const bool valueAllowed = !own->value.empty();
        const bool valueNeeded = valueAllowed && !own->valueOptional;
        if ((!valueAllowed && !value.empty()) || (valueNeeded && value.empty()) ||
            (!value.empty() && own->accepts && !own->accepts(value))) {
            error = line + ": " +
                    (own->refusal.empty() ? "--" + name + " does not take \"" + value + "\"" : own->refusal);
            return false;
        }
    }
    return true;
}

// The whole file, unless it is larger than any replay may be.
bool ReadReplayFile(const std::string& file, std::string& text, std::string& error) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // Some systems let a folder be opened as a stream and fail only on reading, so it is ruled out
    // here.
    if (fs::is_directory(file, ec) || !in) {
        error = "cannot read the replay " + file;
        return false;
    }
    text.clear();
    std::vector<char> chunk(1 << 16);
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        text.append(chunk.data(), static_cast<size_t>(in.gcount()));
        // Checked after each piece of 64 KiB instead of asking for the file's size, so reading
        // stops at most one piece past the limit even for a source that has no fixed size.
        if (text.size() > Replay::kMaxBytes) {
            error = file + " is larger than a replay may be (" + std::to_string(Replay::kMaxBytes >> 20) +
                    " MiB)";
            return false;
        }
    }
    // Reaching the end also sets the stream's fail bit, so only the bad bit tells of a real read
    // error.
    if (in.bad()) {
        error = "cannot read the replay " + file;
        return false;
    }
    return true;
}

// Reads and checks the replay before anything is written to disk, and changes the options only
// after the save files are in place. If restoring fails in a folder made here, its name is already
// noted, so End can still remove it.
bool StartReplay(const AppConfig& config, Options& options, std::string& error) {
    const std::string& file = options.replay;
    // The replay sets these itself; one given beside it would be overridden without a word.
    if (!options.script.empty() || options.seed || !options.lang.empty() || !options.extra.empty()) {
        const std::string given = !options.script.empty() ? "script"
                                  : options.seed          ? "seed"
                                  : !options.lang.empty() ? "lang"
                                                          : options.extra.front().first;
        error = "--replay cannot be combined with --" + given;
        return false;
    }
    std::string text;
    if (!ReadReplayFile(file, text, error)) return false;
    if (!Replay::Parse(text, s_replayPlayed, error) || !CheckReplayHeader(config, s_replayPlayed, error)) {
        error = file + ": " + error;
        return false;
    }
    // The parsed replay owns copies of what it needs, so the text, which may be up to 32 MiB, is
    // dropped early.
    text = std::string();
    if (s_replayPlayed.version != SystemInfo::AppVersion()) {
        error = file + " was recorded by version " + s_replayPlayed.version + "; this is version " +
                SystemInfo::AppVersion() + ", and a replay plays only in the version that recorded it";
        return false;
    }
    std::string folder = options.dataDir;
    if (folder.empty()) {
        std::string pattern = (fs::temp_directory_path() / (config.name + "-replay-XXXXXX")).string();
        // mkdtemp makes the folder and writes its final name over the X's, so the pattern must be
        // a changeable string.
        if (!mkdtemp(pattern.data())) {
            error = "cannot make a save folder for the replay";
            return false;
        }
        // Set only for a folder made here; one given with --data-dir is left in place by End.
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
    s_replayRun = 0;
    s_replayInRun = 0;
    // Parse has made sure that a first frame has a positive size, but a replay announcing 0 frames
    // has no first run to ask.
    if (!s_replayPlayed.runs.empty())
        Window::SetHeadlessSize(s_replayPlayed.runs[0].frame.width, s_replayPlayed.runs[0].frame.height);
    Log::Info("replay " + file + ": " + std::to_string(s_replayPlayed.FrameCount()) + " frames");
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
        // When its size cannot be read, file_size returns the largest possible number, so such a
        // file is skipped as too large.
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
    // A folder is listed in no particular order; sorting by name makes the same files give the
    // same replay text.
    std::sort(files.begin(), files.end(),
              [](const ReplayFile& a, const ReplayFile& b) { return a.name < b.name; });
    return files;
}

bool ReplaySession::Begin(const AppConfig& config, Options& options, std::string& error) {
    // Cleared before anything can fail, so after a refused replay Playing() is false.
    s_replayIsPlaying = false;
    s_replayFile.clear();
    s_replayRecorded = Replay();
    // Must be noted before a seed is drawn or taken from a replay, after which the option is set
    // either way.
    s_seedGiven = options.seed.has_value();
    if (!options.replay.empty()) return StartReplay(config, options, error);
    // An unseeded run draws its seed here, so its replay can use the same one.
    if (!options.seed) options.seed = static_cast<uint32_t>(std::time(nullptr));
    s_replayRecorded.version = SystemInfo::AppVersion();
    s_replayRecorded.seed = *options.seed;
    // The system's language is written down when none was given, so the replay keeps it on a
    // machine set to another.
    s_replayRecorded.lang = options.lang.empty() ? SystemInfo::SystemLanguage() : options.lang;
    for (const auto& [name, value] : options.extra)
        for (const AppOption& own : config.options)
            if (own.name == name && own.replayed) s_replayRecorded.options.emplace_back(name, value);
    // Taken now, before the first frame, so the replay starts from the records as they stood
    // before this run changed them.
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
        f.keys = Input::KeyBits();
        f.keysHeld = Input::HeldKeyBits();
        f.paused = Window::Paused();
        f.width = Screen::Width();
        f.height = Screen::Height();
        s_replayRecorded.Add(f);
        return true;
    }
    // Moves on when the current run is used up. For a run of 2, the first two calls raise the
    // counter to 1 and 2, and the third finds 2 >= 2 and goes to the next run. One step is enough
    // because no run is empty.
    if (s_replayRun < s_replayPlayed.runs.size() && s_replayInRun >= s_replayPlayed.runs[s_replayRun].count) {
        ++s_replayRun;
        s_replayInRun = 0;
    }
    // The position stays past the last run, so later calls return false too, with `dt` and the
    // input left alone.
    if (s_replayRun >= s_replayPlayed.runs.size()) return false;
    ++s_replayInRun;
    const ReplayFrame& f = s_replayPlayed.runs[s_replayRun].frame;
    // The recorded step replaces the measured one, so the game advances by the same times however
    // fast the replay runs.
    dt = f.dt;
    Input::SetState(f.position, f.down, f.held, f.up, f.back);
    Input::SetKeys(f.keys, f.keysHeld);
    Screen::SetSize(f.width, f.height);
    Window::SetPaused(f.paused);
    return true;
}

// Clearing the name makes a second call do nothing. An error while removing is ignored.
void ReplaySession::End() {
    if (!s_replayFolderMade.empty()) {
        std::error_code ec;
        fs::remove_all(s_replayFolderMade, ec);
        s_replayFolderMade.clear();
    }
}

// False during a replay, even though its seed is fixed, because StartReplay refuses a seed given
// on the command line.
bool ReplaySession::SeedGiven() {
    return s_seedGiven;
}
bool ReplaySession::Playing() {
    return s_replayIsPlaying;
}
const std::string& ReplaySession::PlayingFile() {
    return s_replayFile;
}
// Refers to the live record, which grows with each recorded frame and is reset by Begin; copy it
// to keep a fixed state.
const Replay& ReplaySession::Recorded() {
    return s_replayRecorded;
}

} // namespace eng
