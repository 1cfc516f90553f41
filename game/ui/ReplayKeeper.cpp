#include "game/ui/ReplayKeeper.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/platform/ReplaySession.h"
#include "engine/platform/Report.h"
#include "engine/platform/SafeFile.h"
#include "engine/platform/Storage.h"
#include "engine/platform/SystemInfo.h"
#include "framework/core/KelMessage.h"
#include "framework/files/KelFile.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/ingame/InGame.h"
#include "game/ui/ScreenLookup.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <tuple>
#include <vector>

namespace GM {

ENG_REGISTER_SYSTEM(ReplayKeeper);

namespace fs = std::filesystem;

namespace {
int s_finishedCount = 0;  // games finished in this run
eng::Value s_entryAtOver; // the game as it stood at its game over
std::string s_lastKept;
eng::Value s_keptFiles = eng::Value::MakeArray();
eng::Value s_finishedGames =
    eng::Value::MakeArray(); // every game finished in this run, as the autoplayer lists them

const bool s_replayReportRegistered = [] {
    eng::Report::AddSection("replay", [] {
        eng::Value v = eng::Value::MakeObject();
        v.Set("playing", eng::ReplaySession::PlayingFile());
        v.Set("kept", s_keptFiles);
        v.Set("games", s_finishedGames);
        return v;
    });
    return true;
}();

// "game-20261225-041500-003.txt": names sort in the order the games ended.
std::string ReplayFileName(const std::string& stamp, int number) {
    char text[16];
    std::snprintf(text, sizeof text, "-%03d.txt", number);
    return "game-" + stamp + text;
}

std::string ClockStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// A seeded run must give the same names each time it is repeated on the same folder, so its names
// come from the folder, not the clock: the one after the last kept, in the same order.
std::string NameAfterNewest(const fs::path& folder) {
    int day = 0, time = 0, number = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        int d = 0, t = 0, n = 0, used = 0;
        if (name.size() != 28 ||
            std::sscanf(name.c_str(), "game-%8d-%6d-%3d.txt%n", &d, &t, &n, &used) != 3 || used != 28 ||
            d < 0 || t < 0 || n < 0)
            continue;
        if (std::tie(d, t, n) > std::tie(day, time, number)) std::tie(day, time, number) = std::tie(d, t, n);
    }
    if (++number > 999) {
        number = 1;
        if (++time > 999999) time = 0, ++day;
    }
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%08d-%06d", day, time);
    return ReplayFileName(stamp, number);
}

// Only the game's own files, inside the real folder: never what a link leads to.
void RemoveOldReplays(const fs::path& folder) {
    if (!eng::SafeFile::IsRealFolder(folder.string())) return;
    std::error_code ec;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (fs::is_regular_file(entry.symlink_status(ec)) && entry.path().extension() == ".txt")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i + ReplayKeeper::kKept < files.size(); ++i)
        fs::remove(files[i], ec);
}

// Reads a replay that is a file of its own, not a link.
bool ReadReplayFile(const fs::path& file, std::string& text) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec))) return false;
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}
} // namespace

void ReplayKeeper::OnReset() {
    m_WasOver = false;
    m_Recorded = 0;
}

void ReplayKeeper::OnFrameEnd() {
    const bool over = InGame::InGame::Current() && InGame::InGame::IsGameOver();
    if (over && !m_WasOver) s_entryAtOver = AutoPlayer::GameEntry();
    m_WasOver = over;
    // A game whose record was saved, by its finish banner or on leaving it from the pause card.
    const int recorded = InGame::InGame::RecordedGames();
    for (; m_Recorded < recorded; ++m_Recorded)
        GameFinished();
    m_Recorded = recorded;
    // The result screen's "Save replay" button; its label says how it went.
    if (std::shared_ptr<KelMessageData> request = KelMessage::GetMessage("SaveReplay")) {
        const std::string copy = SaveLast();
        const bool saved = !copy.empty();
        if (saved) eng::Storage::Offer(copy);
        const bool ja = eng::SystemInfo::SystemLanguage() == "ja";
        const char* label =
            saved ? (ja ? "保存しました" : "REPLAY SAVED") : (ja ? "保存できません" : "CANNOT SAVE");
        // The button that asked, on its own screen; a request from elsewhere relabels the one on show.
        eng::SceneObject* button = request->m_GameObject.Get();
        if (!button) button = eng::Engine::Get().FindObject("ButtonSaveReplay");
        if (button) UI::ScreenLookup::SetText(button, "Label", label);
    }
}

std::string ReplayKeeper::Folder() {
    const std::string save = KelFile::GetSavePath();
    return save.empty() ? "" : (fs::path(save) / "replays").string();
}

void ReplayKeeper::GameFinished() {
    ++s_finishedCount;
    s_finishedGames.Push(s_entryAtOver.IsNull() ? AutoPlayer::GameEntry() : s_entryAtOver);
    s_entryAtOver = eng::Value();
    if (eng::ReplaySession::Playing()) return;
    const std::string folder = Folder();
    if (folder.empty()) return;
    if (!eng::SafeFile::MakeRealFolder(folder)) {
        eng::Log::Warn("replay: " + folder + " is not a folder of its own; the game is not kept");
        return;
    }
    eng::Replay replay = eng::ReplaySession::Recorded();
    replay.about = {{"mode", InGame::InGame::IsMissionMode() ? "mission" : "endless"},
                    {"mission", std::to_string(InGame::InGame::GetMissionNo())},
                    {"game", std::to_string(s_finishedCount)}};
    const fs::path file = fs::path(folder) / (eng::ReplaySession::SeedGiven()
                                                  ? NameAfterNewest(folder)
                                                  : ReplayFileName(ClockStamp(), s_finishedCount % 1000));
    std::string error;
    if (!eng::SafeFile::WriteWhole(file.string(), replay.ToText(), &error)) {
        eng::Log::Warn("replay: " + error);
        return;
    }
    s_lastKept = file.string();
    s_keptFiles.Push(s_lastKept);
    RemoveOldReplays(folder);
}

std::string ReplayKeeper::SaveLast() {
    std::string text;
    if (s_lastKept.empty() || !ReadReplayFile(s_lastKept, text)) return "";
    const fs::path saved = fs::path(Folder()) / "saved";
    if (!eng::SafeFile::IsRealFolder(Folder()) || !eng::SafeFile::MakeRealFolder(saved.string())) {
        eng::Log::Warn("replay: " + saved.string() + " is not a folder of its own");
        return "";
    }
    const fs::path copy = saved / fs::path(s_lastKept).filename();
    std::error_code ec;
    std::string error;
    // A copy kept once stays as it is; a link or anything else under its name is no copy.
    const fs::file_status there = fs::symlink_status(copy, ec);
    if (fs::exists(there) && !fs::is_regular_file(there)) {
        eng::Log::Warn("replay: cannot keep " + copy.string() + ": something else has its name");
        return "";
    }
    if (!fs::exists(there) && !eng::SafeFile::WriteWhole(copy.string(), text, &error)) {
        eng::Log::Warn("replay: cannot keep " + copy.string() + ": " + error);
        return "";
    }
    eng::Log::Info("replay kept as " + copy.string());
    return copy.string();
}

const std::string& ReplayKeeper::LastFile() {
    return s_lastKept;
}

} // namespace GM
