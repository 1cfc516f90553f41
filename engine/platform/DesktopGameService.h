#pragma once

#include "engine/platform/DesktopMethods.h"
#include "engine/platform/DesktopScreens.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

// The desktop's game-service methods: a local sign-in that takes kSignInFrames frames, and the
// unlocked achievements and best leaderboard scores kept in a file of the save folder, with the
// dates they were made; its leaderboard and achievement pages are shown by DesktopScreens.
class DesktopGameService {
public:
    static constexpr int kSignInFrames = 5; // frames a sign-in stays pending
    static constexpr const char* kGameServiceFile = "gameservice.json";
    static constexpr size_t kKeptScores = 10; // best scores kept, with dates, per leaderboard

    // `frames`: frames begun; `dataFolder` gives the save folder, "" when there is none; `today`
    // gives the date written beside a new score or achievement.
    DesktopGameService(std::function<long()> frames, std::function<std::string()> dataFolder,
                       DesktopScreens& screens, std::function<std::string()> today);

    void AddMethods(DesktopMethodTable& table);

private:
    // -1 never asked to sign in, 1 pending, 0 signed in.
    int ConnectResult();
    void Load();
    bool Save();
    std::vector<DesktopScreens::ScoreRow> ScoreRows(const std::string& id) const;
    std::vector<DesktopScreens::AchievementRow> AchievementRows() const;

    std::function<long()> m_frames;
    std::function<std::string()> m_dataFolder;
    long m_connectFrame = -1; // frame of the sign-in request, -1 before any
    bool m_loaded = false;
    bool m_memoryOnly = false; // the file is there but could not be read: it is left alone, never replaced
    std::set<std::string> m_achievements;
    std::map<std::string, int64_t> m_bestScores;
    std::map<std::string, std::string> m_achievedAt; // id -> date
    struct Dated {
        int64_t score = 0;
        std::string date;
    };
    std::map<std::string, std::vector<Dated>> m_scoreLists; // best first
    DesktopScreens& m_screens;
    std::function<std::string()> m_today;
};

} // namespace eng
