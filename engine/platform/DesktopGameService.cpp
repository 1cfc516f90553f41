#include "engine/platform/DesktopGameService.h"

#include "engine/core/Log.h"
#include "engine/platform/DesktopJson.h"
#include "engine/platform/PluginMethods.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

DesktopGameService::DesktopGameService(std::function<long()> frames, std::function<std::string()> dataFolder)
    : m_frames(std::move(frames)), m_dataFolder(std::move(dataFolder)) {}

void DesktopGameService::AddMethods(DesktopMethodTable& a) {
    using DesktopArgs::kDone;
    using DesktopArgs::Long;
    using DesktopArgs::Str;
    a[eng::PluginMethod::PlayGameConnect] = {"b", [this](const PluginArgs&) {
                                   Load();
                                   if (m_connectFrame < 0) m_connectFrame = m_frames();
                                   return kDone;
                               }};
    a[eng::PluginMethod::PlayGameConnectResult] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(int32_t(ConnectResult())); }};
    a[eng::PluginMethod::PlayGameIsSignIn] = {
        "", [this](const PluginArgs&) { return std::optional<PluginValue>(ConnectResult() == 0); }};
    a[eng::PluginMethod::PlayGameAchievementUnlock] = {"s", [this](const PluginArgs& args) -> std::optional<PluginValue> {
                                             const std::string& id = Str(args, 0);
                                             if (ConnectResult() != 0 || id.empty() ||
                                                 m_achievements.count(id))
                                                 return kDone;
                                             m_achievements.insert(id);
                                             if (!Save()) return std::nullopt;
                                             return kDone;
                                         }};
    a[eng::PluginMethod::PlayGameLeaderboardsSubmit] = {"sl", [this](const PluginArgs& args) -> std::optional<PluginValue> {
                                              const std::string& id = Str(args, 0);
                                              int64_t score = Long(args, 1);
                                              if (ConnectResult() != 0 || id.empty()) return kDone;
                                              auto it = m_bestScores.find(id);
                                              if (it != m_bestScores.end() && it->second >= score)
                                                  return kDone;
                                              m_bestScores[id] = score;
                                              if (!Save()) return std::nullopt;
                                              return kDone;
                                          }};
    // The service's pages have no screen yet: they close as soon as they open.
    auto none = [](const PluginArgs&) { return kDone; };
    a[eng::PluginMethod::PlayGameOpenAchievementUI] = {"", none};
    a[eng::PluginMethod::PlayGameOpenLeaderboardsUI] = {"s", none};
    a[eng::PluginMethod::PlayGameAchievementUIBusy] = {"",
                                         [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
    a[eng::PluginMethod::PlayGameLeaderboardsUIBusy] = {
        "", [](const PluginArgs&) { return std::optional<PluginValue>(false); }};
}

int DesktopGameService::ConnectResult() {
    if (m_connectFrame < 0) return -1; // never asked to sign in
    return m_frames() - m_connectFrame < kSignInFrames ? 1 : 0;
}

void DesktopGameService::Load() {
    if (m_loaded) return;
    m_loaded = true;
    std::string folder = m_dataFolder();
    if (folder.empty()) return;
    fs::path path = fs::path(folder) / kGameServiceFile;
    std::error_code ec;
    if (!fs::exists(path, ec)) return;
    // A file that cannot be read may still hold good achievements: it is neither moved nor
    // replaced, and this run keeps its service state in memory only.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (fs::is_regular_file(path, ec) && in && in.peek() != std::ifstream::traits_type::eof()) text << in.rdbuf();
    if (!fs::is_regular_file(path, ec) || !in.is_open() || in.bad()) {
        m_memoryOnly = true;
        Log::Warn("DesktopPlugin: cannot read " + path.string() + "; left as it is, this run keeps the service in memory");
        return;
    }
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

bool DesktopGameService::Save() {
    if (m_memoryOnly) return true; // said so once, at the load
    std::string folder = m_dataFolder();
    if (folder.empty()) return false;
    nlohmann::json j;
    j["achievements"] = nlohmann::json::array();
    for (const auto& id : m_achievements)
        j["achievements"].push_back(id);
    j["leaderboards"] = nlohmann::json::object();
    for (const auto& [id, score] : m_bestScores)
        j["leaderboards"][id] = score;
    std::string text = DesktopJson::Dump(j, 2) + "\n";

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
