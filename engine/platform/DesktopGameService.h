#pragma once

#include "engine/platform/DesktopMethods.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace eng {

// The desktop's game-service methods: a local sign-in that takes kSignInFrames frames, and the
// unlocked achievements and best leaderboard scores kept in a file of the save folder.
class DesktopGameService {
public:
    static constexpr int kSignInFrames = 5; // frames a sign-in stays pending
    static constexpr const char* kGameServiceFile = "gameservice.json";

    // `frames`: frames begun; `dataFolder` gives the save folder, "" when there is none.
    DesktopGameService(std::function<long()> frames, std::function<std::string()> dataFolder);

    void AddMethods(DesktopMethodTable& table);

private:
    // -1 never asked to sign in, 1 pending, 0 signed in.
    int ConnectResult();
    void Load();
    bool Save();

    std::function<long()> m_frames;
    std::function<std::string()> m_dataFolder;
    long m_connectFrame = -1; // frame of the sign-in request, -1 before any
    bool m_loaded = false;
    bool m_memoryOnly = false; // the file is there but could not be read: it is left alone, never replaced
    std::set<std::string> m_achievements;
    std::map<std::string, int64_t> m_bestScores;
};

} // namespace eng
