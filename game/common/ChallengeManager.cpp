/*
 * Walks the trophy tables when a game or mission ends and hands out what has been earned. Check
 * measures each row against the game's results, MissionCheck against the cleared mission's number;
 * both then follow the same path: skip what GameData already holds, record the trophy, send its
 * event and unlock, and add its prefab to s_awarded. That list waits there until TakeAwarded
 * empties it. The result source has to be set before Check can see a game's real numbers.
 */
#include "game/common/ChallengeManager.h"

#include "engine/core/ClassState.h"
#include "framework/core/KelDebug.h"
#include "framework/core/KelSystem.h"
#include "game/common/Achievement.h"
#include "game/common/GameData.h"
#include "game/common/GameExtData.h"

namespace GM::Common {

GameResult::Source ChallengeManager::s_resultSource;
std::vector<std::string> ChallengeManager::s_awarded;

namespace {

struct EventName {
    const char* prefab;
    const char* event;
};

constexpr EventName ChallengeEvents[] = {
    {"trophy_c16", "challenge_cookie_400"},
    {"trophy_c19", "challenge_cookie_1000"},
    {"trophy_c22", "challenge_cookie_3000"},
};
constexpr EventName MissionEvents[] = {
    {"trophy_m05", "mission_15_clear"},
    {"trophy_m10", "mission_30_clear"},
};

// Compares the whole name. The result points to a string literal, so it stays valid for the whole
// run; null means the trophy has no event.
template <size_t N> const char* Find(const EventName (&list)[N], const std::string& prefab) {
    for (const auto& e : list)
        if (prefab == e.prefab) return e.event;
    return nullptr;
}

// The event is optional, but the unlock is asked for with every trophy awarded.
void Award(const char* event, const std::string& achievement) {
    if (event) KelSystem::KELTrackEvent(event);
    Achievement::UnlockDirectAndroid(achievement);
}

} // namespace

std::vector<std::string> ChallengeManager::TakeAwarded() {
    std::vector<std::string> out;
    // The swap hands the list over and leaves an empty one behind, so no award is given out twice.
    out.swap(s_awarded);
    return out;
}

// Drops awards not yet taken and the result source too; the source must be registered again before
// the next game is judged.
void ChallengeManager::ResetClassState() {
    s_resultSource = nullptr;
    s_awarded.clear();
}

void ChallengeManager::SetResultSource(GameResult::Source source) {
    s_resultSource = std::move(source);
}

const char* ChallengeManager::ChallengeEvent(const std::string& prefab) {
    return Find(ChallengeEvents, prefab);
}
const char* ChallengeManager::MissionEvent(const std::string& prefab) {
    return Find(MissionEvents, prefab);
}

void ChallengeManager::Check() {
    // With no source set, a default GameResult is judged in its place; the total-cookie condition
    // still works, as it reads GameData.
    Check(GameExtData::Get("challenge"), s_resultSource ? s_resultSource() : GameResult{});
}

void ChallengeManager::Check(const GameExtTable& challenge, const GameResult& result) {
    for (uint32_t row = 0; row < challenge.GetRowCount(); ++row) {
        const KelEIData& id = challenge.GetEIData("challenge_id", row);
        int32_t type = challenge.GetInt("condition_type", row);
        int32_t condition = challenge.GetInt("condition", row);
        std::string prefab = challenge.GetStr("prefab", row);

        int64_t value = 0;
        switch (static_cast<eCONDITION>(type)) {
        case eCONDITION::COOKIE:
            value = result.totalCookieCount.Get();
            break;
        case eCONDITION::COOKIE_REGEND:
            value = result.cookieCountR;
            break;
        case eCONDITION::SCORE:
            value = result.cookieTotalCost;
            break;
        case eCONDITION::COOKIE_TOTAL:
            value = GameData::GetTotalCookieCount().Get();
            break;
        default:
            // Goes on with the next row, not just out of the switch: a condition type not listed
            // here is never awarded.
            continue;
        }
        // Reaching the condition is enough: for 400, a value of 399 fails and 400 passes.
        if (value < condition) continue;
        // The record cannot hold a trophy of id 0: it would be "new" at every game and send its
        // event and unlock each time.
        if (id.IsZero()) {
            KelDebug::LogW("ChallengeManager: challenge row " + std::to_string(row) + " has id 0, skipped");
            continue;
        }
        if (GameData::IsOpenChallengeTrophy(id)) continue;

        // Recording the trophy is what makes the test above skip it at later games, so the event
        // and the unlock go out once.
        GameData::SetChallengeTrophy(id);
        Award(ChallengeEvent(prefab), challenge.GetStr("achi_id_and", row));
        s_awarded.push_back(prefab);
    }
    // Saves once after all rows, also when nothing new was earned.
    GameData::Save();
}

void ChallengeManager::MissionCheck(int clearMissionID) {
    MissionCheck(GameExtData::Get("challenge_mission"), clearMissionID);
}

void ChallengeManager::MissionCheck(const GameExtTable& challengeMission, int clearMissionID) {
    for (uint32_t row = 0; row < challengeMission.GetRowCount(); ++row) {
        const KelEIData& id = challengeMission.GetEIData("challenge_mission_id", row);
        // Every row up to the cleared mission qualifies, not just the one that matches. Clearing
        // 30 also awards a row for 15 that is not recorded yet, so a trophy passed over earlier is
        // caught up.
        if (challengeMission.GetInt("clear_mission", row) > clearMissionID) continue;
        if (id.IsZero()) {
            KelDebug::LogW("ChallengeManager: mission trophy row " + std::to_string(row) +
                           " has id 0, skipped");
            continue;
        }
        if (GameData::IsOpenMissionTrophy(id)) continue;

        GameData::SetMissionTrophy(id);
        const std::string prefab = challengeMission.GetStr("prefab", row);
        Award(MissionEvent(prefab), challengeMission.GetStr("achi_id_and", row));
        // Shares the list with the challenge trophies, so TakeAwarded returns both kinds in the
        // order they were won.
        s_awarded.push_back(prefab);
    }
    GameData::Save();
}

} // namespace GM::Common

ENG_REGISTER_CLASS_STATE(ChallengeManager, &GM::Common::ChallengeManager::ResetClassState);
