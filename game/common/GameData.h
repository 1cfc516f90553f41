#pragma once

#include "framework/files/KelEIData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace GM::Common {

class GameExtTable;

// The player's persistent record over the save store: best results, the cookie total, cleared
// missions and hints, trophies, tutorials, list positions, interstitial counters and options.
// Every record is a masked integer in GMSysFile under a short key; the best score, the best
// cookie count and the cookie total are also kept in memory.
class GameData {
public:
    // Save keys. Keys marked "+ n" take a decimal number or tag appended without separator.
    static constexpr const char* SVTagAchMS = "acmxsc";  // best score of an endless game
    static constexpr const char* SVTagAchMC = "acmxck";  // most cookies counted in one game
    static constexpr const char* SVTagAchTC = "acttck";  // cookies of all games added up
    static constexpr const char* SVMITag = "ssmi";       // + mission: cleared
    static constexpr const char* SVMIHTag = "ssmih";     // + mission: hint unlocked
    static constexpr const char* SVTagAchCAT = "cssi";   // + challenge_id: trophy earned
    static constexpr const char* SVTagAchMIT = "cssmi";  // + challenge_mission_id: trophy earned
    static constexpr const char* SVTagTuto = "tto";      // + tutorial tag: finished
    static constexpr const char* SVTagchp = "chp";       // challenge list position x 10000
    static constexpr const char* SVTagchmp = "chmp";     // mission trophy list position x 10000
    static constexpr const char* SVTagmip = "mip";       // mission list position x 10000
    static constexpr const char* SVTagAdIntc1 = "adit1"; // interstitial counter, endless to title
    static constexpr const char* SVTagAdIntc2 = "adit2"; // interstitial counter, mission won
    static constexpr const char* SVOptSound = "opsd";    // sound option, 1 on 0 off
    static constexpr const char* SVOptMusicVol = "opmv"; // music level 0..Sound::VolumeSteps
    static constexpr const char* SVOptSeVol = "opev";    // effects level 0..Sound::VolumeSteps
    static constexpr const char* SVOptSkUL = "skul";     // + skin number: unlocked
    static constexpr const char* SVOptSkSel = "sksl";    // selected skin 0..2

    static constexpr const char* SVTagHistN = "hsn"; // endless games recorded in the history
    static constexpr const char* SVTagHistS = "hss"; // + slot: score of that game
    static constexpr const char* SVTagHistC = "hsc"; // + slot: cookies of that game

    static constexpr int SkinCount = 3;
    static constexpr int HistoryCount = 20; // endless games the records chart keeps
    static constexpr float ScrollScale = 10000.0f;

    // Results of a game.
    static void CheckCookieCount(const KelEIData& count);
    static void CheckScore(const KelEIData& score);
    static const KelEIData& GetHiScore() { return m_MaxScore; }
    static const KelEIData& GetMaxCookieCount() { return m_MaxCookie; }
    static const KelEIData& GetTotalCookieCount() { return m_TotalCookie; }
    static bool IsHiScore() { return m_bIsHiScore; }
    static bool IsHiCookie() { return m_bIsHiCookie; }

    // Trophies, missions, hints, tutorials. Id 0 is no trophy.
    static void SetChallengeTrophy(const KelEIData& id);
    static void SetMissionTrophy(const KelEIData& id);
    static bool IsOpenChallengeTrophy(const KelEIData& id);
    static bool IsOpenMissionTrophy(const KelEIData& id);
    static int GetChallengeTrophyCount();
    static int GetChallengeMissionTrophyCount();
    static int GetChallengeTrophyCount(const GameExtTable& challenge);
    static int GetChallengeMissionTrophyCount(const GameExtTable& challengeMission);

    static void SetMission(const KelEIData& missionNo);
    // The stored value, or null when the mission was never cleared.
    static const KelEIData* GetMission(const KelEIData& missionNo);
    static bool IsMissionClear(const KelEIData& missionNo);
    static void SetMissionHint(const KelEIData& missionNo);
    static const KelEIData* GetMissionHint(const KelEIData& missionNo);
    static bool IsMissionHintOpen(const KelEIData& missionNo);
    static void SetTutorial(const std::string& tag);
    static bool IsTutorialEnd(const std::string& tag);

    // List positions, 0..1.
    static void SetChallengeScroolPos(float pos) { SetScroolPos(SVTagchp, pos); }
    static void SetChallengeMissionScroolPos(float pos) { SetScroolPos(SVTagchmp, pos); }
    static void SetMissionScroolPos(float pos) { SetScroolPos(SVTagmip, pos); }
    static bool IsSaveChallengeScroolPos() { return Stored(SVTagchp).has_value(); }
    static bool IsSaveChallengeMissionScroolPos() { return Stored(SVTagchmp).has_value(); }
    static bool IsSaveMissionScroolPos() { return Stored(SVTagmip).has_value(); }
    static float GetChallengeScroolPos() { return GetScroolPos(SVTagchp); }
    static float GetChallengeMissionScroolPos() { return GetScroolPos(SVTagchmp); }
    static float GetMissionScroolPos() { return GetScroolPos(SVTagmip); }

    // The last endless games, oldest first (at most HistoryCount); kept as extra keys of the store,
    // so an older save simply has none. Written with the next Save.
    struct HistoryEntry {
        int score = 0;
        int cookies = 0;
    };
    static void AddHistory(int score, int cookies);
    static std::vector<HistoryEntry> GetHistory();

    // Options; each setter writes the store at once.
    static bool GetOptionSoundEnable();
    static void SetOptionSoundEnable(bool enable);
    // The music and effects levels (full when never set), saved at once and applied to the sound.
    static int GetOptionMusicVolume();
    static int GetOptionEffectsVolume();
    static void SetOptionVolumes(int music, int effects);
    static bool IsSkinUnlock(int type);
    static void SetSkinUnlock(int type);
    static int GetSkinSelect();
    static void SetSkinSelect(int skin);

    // Steps counter 0 ("adit1") or any other id ("adit2") through 0, 1, 2 and returns the value
    // before the step; the store is written at once. Callers show an interstitial on 0.
    static int GetInterStitialCount(int id);

    // Game service.
    static void CheckLeaderboards();
    // Hands one finished game's score to the leaderboard as well: a game service keeps each
    // player's best, and the desktop's own page can list the best games, not only new records.
    static void SubmitGameScore(int64_t score);
    static void CheckAchievement();
    static void CheckAchievement(const GameExtTable& challenge, const GameExtTable& challengeMission);
    static void CheckGameService();

    // Life cycle.
    static void Initialize();
    static void Load();
    static void Save();
    static bool IsUpdate() { return m_Update; }
    // Back to the state at start-up, memory values included (tests, a restart in place).
    static void ResetClassState();

private:
    static std::optional<int32_t> Stored(const std::string& key);
    static void Store(const std::string& key, int32_t value);
    static void SetScroolPos(const char* key, float pos);
    static float GetScroolPos(const char* key);
    static void RegisterReport();

    static KelEIData m_MaxScore;
    static KelEIData m_MaxCookie;
    static KelEIData m_TotalCookie;
    static bool m_Update;      // some record changed since the last Save
    static bool m_bIsHiScore;  // the game judged last set a new best score
    static bool m_bIsHiCookie; // ... a new best cookie count
};

} // namespace GM::Common
