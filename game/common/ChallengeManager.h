#pragma once

#include "game/common/GameResult.h"

#include <cstdint>
#include <string>
#include <vector>

namespace GM::Common {

class GameExtTable;

// Judges the trophies when a game ends: awards every trophy whose condition is met and that is
// not earned yet, records it, reports the milestone trophies and unlocks their achievements.
class ChallengeManager {
public:
    // Condition types of "challenge".
    enum class eCONDITION : int32_t { COOKIE = 1, COOKIE_REGEND = 2, SCORE = 10, COOKIE_TOTAL = 20 };

    // The results of the game that just ended; the cookie manager registers itself here.
    static void SetResultSource(GameResult::Source source);

    // Challenge trophies, at the game over of an endless game (after its cookies reached the record).
    static void Check();
    static void Check(const GameExtTable& challenge, const GameResult& result);
    // Mission trophies, after mission `clearMissionID` was cleared.
    static void MissionCheck(int clearMissionID);
    static void MissionCheck(const GameExtTable& challengeMission, int clearMissionID);

    // The "prefab" (its picture) of every trophy awarded since the last call, in award order;
    // the list starts again empty.
    static std::vector<std::string> TakeAwarded();
    static void ResetClassState();

    // The analytics event of a trophy's "prefab", or null.
    static const char* ChallengeEvent(const std::string& prefab);
    static const char* MissionEvent(const std::string& prefab);

private:
    static GameResult::Source s_resultSource;
    static std::vector<std::string> s_awarded;
};

} // namespace GM::Common
