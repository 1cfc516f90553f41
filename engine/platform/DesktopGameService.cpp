/*
 * Answers the game-service calls from local state: achievements, best scores and dated score
 * lists, held in memory and mirrored to one JSON file. The first connect or opened page reads the
 * file through Load, and a change made by a handler is written back at once by Save. Unlocks and
 * scores are taken only once the sign-in has finished, and finishing needs a connect first, so
 * those handlers can count on Load having run. The page handlers turn the same state into sorted
 * rows and hand them to the shared screens, which are then polled for whether the page is still
 * open.
 */
#include "engine/platform/DesktopGameService.h"

#include "engine/core/Log.h"
#include "engine/core/Value.h"
#include "engine/platform/DesktopJson.h"
#include "engine/platform/DesktopScreens.h"
#include "engine/platform/PluginMethods.h"
#include "engine/platform/Resources.h"
#include "engine/platform/SafeFile.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

DesktopGameService::DesktopGameService(std::function<long()> frames, std::function<std::string()> dataFolder,
                                       DesktopScreens& screens, std::function<std::string()> today)
    : m_frames(std::move(frames)), m_dataFolder(std::move(dataFolder)), m_screens(screens),
      m_today(std::move(today)) {}

// The handlers capture this service, so the table must not be called after the service is gone. A
// handler answers nullopt only when a change could not be written; calls that change nothing, or
// come before sign-in, still answer kDone.
void DesktopGameService::AddMethods(DesktopMethodTable& a) {
    using DesktopArgs::kDone;
    using DesktopArgs::Long;
    using DesktopArgs::Str;
    a[eng::PluginMethod::PlayGameConnect] = {"b", [this](const PluginArgs&) {
                                                 Load();
                                                 // Only the first request sets the frame, so asking
                                                 // again neither restarts the wait nor signs the
                                                 // player out.
                                                 if (m_connectFrame < 0) m_connectFrame = m_frames();
                                                 return kDone;
                                             }};
    a[eng::PluginMethod::PlayGameConnectResult] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(int32_t(ConnectResult())); }};
    a[eng::PluginMethod::PlayGameIsSignIn] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(ConnectResult() == 0); }};
    a[eng::PluginMethod::PlayGameAchievementUnlock] = {
        "s", [this](const PluginArgs& args) -> std::optional<PluginValue> {
            const std::string& id = Str(args, 0);
            // A repeated unlock stops here, which keeps the date of the first one and spares a
            // write of the file.
            if (ConnectResult() != 0 || id.empty() || m_achievements.count(id)) return kDone;
            m_achievements.insert(id);
            m_achievedAt[id] = m_today();
            if (!Save()) return std::nullopt;
            return kDone;
        }};
    a[eng::PluginMethod::PlayGameLeaderboardsSubmit] = {
        "sl", [this](const PluginArgs& args) -> std::optional<PluginValue> {
            const std::string& id = Str(args, 0);
            int64_t score = Long(args, 1);
            if (ConnectResult() != 0 || id.empty()) return kDone;
            auto& list = m_scoreLists[id];
            bool changed = false;
            // The same best score comes at every start: kept once, with its first date.
            const bool present =
                std::any_of(list.begin(), list.end(), [&](const Dated& d) { return d.score == score; });
            // The size test has to come first: on an empty list it is true and back() is not
            // reached. In a full list the last entry is the lowest, so a new score must beat that
            // one to enter.
            if (!present && (list.size() < kKeptScores || list.back().score < score)) {
                // Inserting before the first lower score keeps the list best first. With 100, 90
                // down to 10 kept, a 55 goes in before 50, the list grows to eleven and the 10 is
                // dropped; a 5 would not have come this far.
                auto at =
                    std::find_if(list.begin(), list.end(), [&](const Dated& d) { return d.score < score; });
                list.insert(at, Dated{score, m_today()});
                if (list.size() > kKeptScores) list.pop_back();
                changed = true;
            }
            // The best score is tracked apart from the list, since a file may hold a best score
            // with no dated list beside it.
            auto it = m_bestScores.find(id);
            if (it == m_bestScores.end() || it->second < score) {
                m_bestScores[id] = score;
                changed = true;
            }
            // A score that alters neither the list nor the best leaves the file untouched.
            if (!changed) return kDone;
            if (!Save()) return std::nullopt;
            return kDone;
        }};
    using Sheet = DesktopScreens::Sheet;
    a[eng::PluginMethod::PlayGameOpenAchievementUI] = {"", [this](const PluginArgs&) {
                                                           // The page can be opened without any sign-in, so the
                                                           // file may not have been read yet.
                                                           Load();
                                                           m_screens.OpenAchievements(AchievementRows());
                                                           return kDone;
                                                       }};
    a[eng::PluginMethod::PlayGameOpenLeaderboardsUI] = {"s", [this](const PluginArgs& args) {
                                                            Load();
                                                            m_screens.OpenLeaderboard(
                                                                ScoreRows(Str(args, 0)));
                                                            return kDone;
                                                        }};
    a[eng::PluginMethod::PlayGameAchievementUIBusy] = {"", [this](const PluginArgs&) {
                                                           return std::optional<PluginValue>(
                                                               m_screens.IsOpen(Sheet::Achievements));
                                                       }};
    a[eng::PluginMethod::PlayGameLeaderboardsUIBusy] = {"", [this](const PluginArgs&) {
                                                            return std::optional<PluginValue>(
                                                                m_screens.IsOpen(Sheet::Leaderboard));
                                                        }};
}

// Merges the dated lists with the bare best scores into at most kKeptScores rows, highest first.
// It reads memory only, so Load has to run before it.
std::vector<DesktopScreens::ScoreRow> DesktopGameService::ScoreRows(const std::string& id) const {
    // "" asks for every leaderboard; the game has one, so their scores are listed together.
    std::vector<DesktopScreens::ScoreRow> rows;
    for (const auto& [board, list] : m_scoreLists)
        if (id.empty() || board == id)
            for (const Dated& d : list)
                rows.push_back({d.score, d.date});
    for (const auto& [board, best] : m_bestScores) {
        if (!id.empty() && board != id) continue;
        // A best score already among the rows gathered so far is not repeated. A file holding just
        // a best of 70 and no list gives one row of 70 with an empty date.
        bool listed = false;
        for (const auto& r : rows)
            listed = listed || r.score == best;
        if (!listed) rows.push_back({best, ""}); // kept by a file from before dates were written
    }
    // Rows of several leaderboards arrive one board after another, so they need sorting before the
    // cut below; equal scores keep the order they were gathered in.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    if (rows.size() > kKeptScores) rows.resize(kKeptScores);
    return rows;
}

// Lists the achievements of the pages file first, in its order and locked ones included, then
// unlocked ids that file does not name. If the pages cannot be loaded, the unlocked ones alone are
// listed.
std::vector<DesktopScreens::AchievementRow> DesktopGameService::AchievementRows() const {
    std::vector<DesktopScreens::AchievementRow> rows;
    std::set<std::string> listed;
    auto add = [&](const std::string& id) {
        // The insert doubles as the duplicate test: its second is false for an id already listed,
        // so an unlocked achievement found in the pages is not added again by the later loop.
        if (id.empty() || !listed.insert(id).second) return;
        auto at = m_achievedAt.find(id);
        rows.push_back({id, m_achievements.count(id) > 0, at != m_achievedAt.end() ? at->second : ""});
    };
    std::string error;
    if (const Value* pages = Resources::LoadJson(DesktopScreens::kPagesPath, error)) {
        const Value& list = (*pages)["achievementList"];
        for (size_t i = 0; i < list.Size(); ++i)
            add(list[i]["id"].AsString());
    }
    for (const auto& id : m_achievements)
        add(id);
    return rows;
}

int DesktopGameService::ConnectResult() {
    if (m_connectFrame < 0) return -1; // never asked to sign in
    // Asked at frame 100, the sign-in is pending through frame 104 and done from frame 105 on. No
    // event announces it; callers poll.
    return m_frames() - m_connectFrame < kSignInFrames ? 1 : 0;
}

void DesktopGameService::Load() {
    if (m_loaded) return;
    // Set before anything can fail, so the file is tried once per run and a later call cannot read
    // old data over newer state.
    m_loaded = true;
    std::string folder = m_dataFolder();
    if (folder.empty()) return;
    fs::path path = fs::path(folder) / kGameServiceFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    // A file that cannot be read may still hold good achievements: it is neither moved nor
    // replaced, and this run keeps its service state in memory only.
    std::ifstream in(path, std::ios::binary);
    // Streaming an empty buffer would set the fail bit of the text stream, hence the peek. An
    // empty file therefore leaves empty text, which does not parse and is treated as broken rather
    // than unreadable.
    std::stringstream text;
    if (fs::is_regular_file(path, ec) && in && in.peek() != std::ifstream::traits_type::eof())
        text << in.rdbuf();
    // A directory in the file's place, a refused open or a read error all count as unreadable,
    // which differs from readable text that does not parse.
    if (!fs::is_regular_file(path, ec) || !in.is_open() || in.bad()) {
        m_memoryOnly = true;
        Log::Warn("DesktopPlugin: cannot read " + path.string() +
                  "; left as it is, this run keeps the service in memory");
        return;
    }
    // Too deep a file is broken like any other that does not parse.
    nlohmann::json j = Value::DepthWithinBound(text.str())
                           ? nlohmann::json::parse(text.str(), nullptr, false)
                           : nlohmann::json(nlohmann::json::value_t::discarded);
    // With exceptions turned off in the parse, bad text yields a discarded value, tested here
    // together with a top level that is not an object.
    bool ok = !j.is_discarded() && j.is_object();
    if (ok) {
        // Each key is optional and entries of the wrong type are passed over, so a file without
        // dates still gives its achievements and best scores.
        if (auto it = j.find("achievements"); it != j.end() && it->is_array())
            for (const auto& id : *it)
                if (id.is_string() && !id.get<std::string>().empty())
                    m_achievements.insert(id.get<std::string>());
        if (auto it = j.find("leaderboards"); it != j.end() && it->is_object())
            for (const auto& [id, score] : it->items())
                if (score.is_number_integer()) m_bestScores[id] = score.get<int64_t>();
        if (auto it = j.find("achievedAt"); it != j.end() && it->is_object())
            for (const auto& [id, date] : it->items())
                if (date.is_string()) m_achievedAt[id] = date.get<std::string>();
        if (auto it = j.find("scores"); it != j.end() && it->is_object())
            for (const auto& [id, list] : it->items()) {
                if (!list.is_array()) continue;
                auto& kept = m_scoreLists[id];
                // Save writes a list best first, so stopping at kKeptScores entries drops the
                // lowest ones of a longer list it wrote. An entry without a date stays, with an
                // empty one.
                for (const auto& e : list)
                    if (e.is_object() && e.contains("score") && e["score"].is_number_integer() &&
                        kept.size() < kKeptScores)
                        kept.push_back({e["score"].get<int64_t>(), e.contains("date") && e["date"].is_string()
                                                                       ? e["date"].get<std::string>()
                                                                       : ""});
                // The submit handler relies on this order, both to find the place of a new score
                // and to take the last entry as the lowest.
                std::stable_sort(kept.begin(), kept.end(),
                                 [](const Dated& a, const Dated& b) { return a.score > b.score; });
            }
    }
    if (!ok) {
        // Kept aside, not overwritten: the next save starts a fresh file.
        fs::path aside = path;
        aside += ".broken";
        fs::rename(path, aside, ec);
        Log::Warn("DesktopPlugin: " + path.string() + " is broken; moved aside to " + aside.string());
    }
}

// Writes the whole state each time, not just the change. False means nothing could be stored,
// which the handlers pass on as nullopt.
bool DesktopGameService::Save() {
    if (m_memoryOnly) return true; // said so once, at the load
    std::string folder = m_dataFolder();
    if (folder.empty()) return false;
    nlohmann::json j;
    // The containers are created explicitly because an untouched key would be written as null,
    // which the type checks in Load would pass over.
    j["achievements"] = nlohmann::json::array();
    for (const auto& id : m_achievements)
        j["achievements"].push_back(id);
    j["leaderboards"] = nlohmann::json::object();
    for (const auto& [id, score] : m_bestScores)
        j["leaderboards"][id] = score;
    // Dates sit beside the older keys, which stay as they were.
    j["achievedAt"] = nlohmann::json::object();
    for (const auto& [id, date] : m_achievedAt)
        j["achievedAt"][id] = date;
    j["scores"] = nlohmann::json::object();
    for (const auto& [id, list] : m_scoreLists) {
        j["scores"][id] = nlohmann::json::array();
        // The two pairs become one object with the keys "score" and "date", the form Load looks
        // for.
        for (const Dated& d : list)
            j["scores"][id].push_back({{"score", d.score}, {"date", d.date}});
    }
    std::string text = DesktopJson::Dump(j, 2) + "\n";

    // Written whole to a temporary file and renamed over the old one: a crash leaves one or the other.
    fs::path path = fs::path(folder) / kGameServiceFile;
    std::string error;
    if (SafeFile::WriteWhole(path.string(), text, &error)) return true;
    Log::Warn("DesktopPlugin: " + error);
    return false;
}

} // namespace eng
