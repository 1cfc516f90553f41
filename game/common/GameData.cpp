/*
 * Holds the player's record on top of the save store: best score, best cookie count and cookie
 * total live in members during play, and everything else goes straight into the store under a tag.
 * Load reads the store first, then fills the members, the sound settings and the game service from
 * it. Changes made in play set m_Update and wait for Save, which copies the members into the store
 * and writes it. Option and skin setters write the store at once instead.
 */
#include "game/common/GameData.h"

#include "engine/core/ClassState.h"
#include "engine/core/Value.h"
#include "engine/platform/Report.h"
#include "framework/core/KelDebug.h"
#include "framework/services/KelBuildSettings.h"
#include "framework/services/KelGameService.h"
#include "game/common/Achievement.h"
#include "game/common/GMSysFile.h"
#include "game/common/GMSysFileControll.h"
#include "game/common/GameExtData.h"
#include "game/common/Sound.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace GM::Common {

KelEIData GameData::m_MaxScore{0};
KelEIData GameData::m_MaxCookie{0};
KelEIData GameData::m_TotalCookie{0};
bool GameData::m_Update = false;
bool GameData::m_bIsHiScore = false;
bool GameData::m_bIsHiCookie = false;

namespace {

// The number follows the base directly, without padding or separator: 7 adds just "7". Changing
// this would cut existing saves off from their values.
std::string Key(const char* base, int32_t n) {
    return base + std::to_string(n);
}

// Totals never wrap round to a negative number, whatever an old save holds.
int32_t SaturatingAdd(int32_t a, int32_t b) {
    // Two 32-bit values cannot overflow a 64-bit sum, so the limits can be tested afterwards:
    // 2147483647 + 5 gives 2147483647.
    int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (sum < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(sum);
}

} // namespace

// Keeps a missing value apart from a stored 0, which the options need: a missing sound setting
// means on, a stored 0 means off.
std::optional<int32_t> GameData::Stored(const std::string& key) {
    const KelEIData* v = GMSysFile::Get(key);
    if (!v) return std::nullopt;
    return v->Get();
}

// Changes memory only; the value reaches a file with the next GMSysFile::Save. GMSysFile::Set
// drops it while the store is busy.
void GameData::Store(const std::string& key, int32_t value) {
    GMSysFile::Set(key, KelEIData(value));
}

// --- results of a game

void GameData::CheckCookieCount(const KelEIData& count) {
    // Cleared before the early return, so a game without cookies does not keep the flag of the
    // game before.
    m_bIsHiCookie = false;
    // A negative count is no game result; it must not take cookies off the total.
    if (count.Get() <= 0) return;
    if (count.Gt(m_MaxCookie)) {
        m_MaxCookie.Set(count.Get());
        m_bIsHiCookie = true;
    }
    // Each positive count adds to the total, a new best or not, so the update flag is set outside
    // the branch above. With best 40 and total 100, a count of 50 gives best 50 and total 150.
    m_TotalCookie.Set(SaturatingAdd(m_TotalCookie.Get(), count.Get()));
    m_Update = true;
}

// There is no total for scores, so only a new best leaves something to save.
void GameData::CheckScore(const KelEIData& score) {
    m_bIsHiScore = false;
    if (score.Get() <= 0) return;
    if (score.Gt(m_MaxScore)) {
        m_MaxScore.Set(score.Get());
        m_Update = true;
        m_bIsHiScore = true;
    }
}

// --- trophies, missions, hints, tutorials

void GameData::SetChallengeTrophy(const KelEIData& id) {
    // Id 0 stands for no trophy: nothing is stored for it, and IsOpenChallengeTrophy answers
    // false.
    if (id.IsZero()) return;
    Store(Key(SVTagAchCAT, id.Get()), 1);
    m_Update = true;
}

void GameData::SetMissionTrophy(const KelEIData& id) {
    if (id.IsZero()) return;
    Store(Key(SVTagAchMIT, id.Get()), 1);
    m_Update = true;
}

bool GameData::IsOpenChallengeTrophy(const KelEIData& id) {
    if (id.IsZero()) return false;
    auto v = Stored(Key(SVTagAchCAT, id.Get()));
    return v && *v != 0;
}

bool GameData::IsOpenMissionTrophy(const KelEIData& id) {
    if (id.IsZero()) return false;
    auto v = Stored(Key(SVTagAchMIT, id.Get()));
    return v && *v != 0;
}

int GameData::GetChallengeTrophyCount() {
    return GetChallengeTrophyCount(GameExtData::Get("challenge"));
}

int GameData::GetChallengeMissionTrophyCount() {
    return GetChallengeMissionTrophyCount(GameExtData::Get("challenge_mission"));
}

// Counts table rows whose trophy is open, each adding its bool as 0 or 1. A trophy in the save
// whose id the table does not list is not counted.
int GameData::GetChallengeTrophyCount(const GameExtTable& challenge) {
    int n = 0;
    for (uint32_t row = 0; row < challenge.GetRowCount(); ++row)
        n += IsOpenChallengeTrophy(challenge.GetEIData("challenge_id", row));
    return n;
}

int GameData::GetChallengeMissionTrophyCount(const GameExtTable& challengeMission) {
    int n = 0;
    for (uint32_t row = 0; row < challengeMission.GetRowCount(); ++row)
        n += IsOpenMissionTrophy(challengeMission.GetEIData("challenge_mission_id", row));
    return n;
}

void GameData::SetMission(const KelEIData& missionNo) {
    Store(Key(SVMITag, missionNo.Get()), 1);
    m_Update = true;
}

// Points into the store rather than at a copy; null when the mission was never set.
const KelEIData* GameData::GetMission(const KelEIData& missionNo) {
    return GMSysFile::Get(Key(SVMITag, missionNo.Get()));
}

bool GameData::IsMissionClear(const KelEIData& missionNo) {
    const KelEIData* v = GetMission(missionNo);
    return v && !v->IsZero();
}

void GameData::SetMissionHint(const KelEIData& missionNo) {
    Store(Key(SVMIHTag, missionNo.Get()), 1);
    m_Update = true;
}

const KelEIData* GameData::GetMissionHint(const KelEIData& missionNo) {
    return GMSysFile::Get(Key(SVMIHTag, missionNo.Get()));
}

// Asks for a value above 0, where IsMissionClear takes any value but 0.
bool GameData::IsMissionHintOpen(const KelEIData& missionNo) {
    const KelEIData* v = GetMissionHint(missionNo);
    return v && v->Get() > 0;
}

void GameData::SetTutorial(const std::string& tag) {
    Store(SVTagTuto + tag, 1);
    m_Update = true;
}

bool GameData::IsTutorialEnd(const std::string& tag) {
    auto v = Stored(SVTagTuto + tag);
    return v && *v > 0;
}

// --- list positions

void GameData::SetScroolPos(const char* key, float pos) {
    // Scroll views overshoot while they bounce, and a NaN must not reach the integer conversion.
    if (!(pos >= 0.0f)) pos = 0.0f;
    if (pos > 1.0f) pos = 1.0f;
    // The cast cuts off the fraction, and the limits above keep the result within 0 to
    // ScrollScale. GetScroolPos divides by the same constant, so changing it would shift positions
    // already saved.
    Store(key, static_cast<int32_t>(pos * ScrollScale));
    m_Update = true;
}

float GameData::GetScroolPos(const char* key) {
    auto v = Stored(key);
    return v ? static_cast<float>(*v) / ScrollScale : 0.0f;
}

// --- options

bool GameData::GetOptionSoundEnable() {
    auto v = Stored(SVOptSound);
    return !v || *v != 0;
}

// Saves at once, without GameData::Save: m_Update stays as it is, and new best values still in the
// members are not part of this write.
void GameData::SetOptionSoundEnable(bool enable) {
    Store(SVOptSound, enable ? 1 : 0);
    GMSysFile::Save(true);
}

namespace {
// A stored level, full when absent; a damaged value is brought into range rather than trusted.
int StoredLevel(std::optional<int32_t> v) {
    return v ? std::clamp(static_cast<int>(*v), 0, Sound::VolumeSteps) : Sound::VolumeSteps;
}
} // namespace

int GameData::GetOptionMusicVolume() {
    return StoredLevel(Stored(SVOptMusicVol));
}

int GameData::GetOptionEffectsVolume() {
    return StoredLevel(Stored(SVOptSeVol));
}

// Limits the levels before they are used, so the store and the sound system get the same numbers,
// and writes both with one save.
void GameData::SetOptionVolumes(int music, int effects) {
    music = std::clamp(music, 0, Sound::VolumeSteps);
    effects = std::clamp(effects, 0, Sound::VolumeSteps);
    Store(SVOptMusicVol, music);
    Store(SVOptSeVol, effects);
    Sound::SetVolumes(music, effects);
    GMSysFile::Save(true);
}

bool GameData::IsSkinUnlock(int type) {
    auto v = Stored(Key(SVOptSkUL, type));
    return v && *v != 0;
}

void GameData::SetSkinUnlock(int type) {
    Store(Key(SVOptSkUL, type), 1);
    GMSysFile::Save(true);
}

void GameData::AddHistory(int score, int cookies) {
    // Slots form a ring: the count of games recorded picks the slot the next game overwrites.
    const int recorded = std::max(0, Stored(SVTagHistN).value_or(0));
    const int slot = recorded % HistoryCount;
    Store(Key(SVTagHistS, slot), std::max(0, score));
    Store(Key(SVTagHistC, slot), std::max(0, cookies));
    // At the top of the range the count cannot rise, so it restarts at a smaller number with the
    // same meaning: its remainder still names the slot after this one, and it is above
    // HistoryCount, so GetHistory goes on treating the ring as full.
    Store(SVTagHistN,
          recorded == std::numeric_limits<int32_t>::max() ? HistoryCount + slot + 1 : recorded + 1);
    m_Update = true;
}

std::vector<GameData::HistoryEntry> GameData::GetHistory() {
    const int recorded = std::max(0, Stored(SVTagHistN).value_or(0));
    const int count = std::min(recorded, HistoryCount);
    std::vector<HistoryEntry> out;
    // Runs from the oldest kept game to the newest. With HistoryCount + 1 games recorded, i starts
    // at 1, and slot 0, which the last game overwrote, comes at the end.
    for (int i = recorded - count; i < recorded; ++i) {
        const int slot = i % HistoryCount;
        auto score = Stored(Key(SVTagHistS, slot));
        auto cookies = Stored(Key(SVTagHistC, slot));
        if (!score || !cookies)
            continue; // a slot lost from a damaged save: the chart shows the games it still has
        out.push_back({std::max(0, *score), std::max(0, *cookies)});
    }
    return out;
}

int GameData::GetSkinSelect() {
    auto v = Stored(SVOptSkSel);
    if (!v) return 0;
    // Callers index their skin lists with it: a damaged value falls back to the first skin.
    if (*v < 0 || *v >= SkinCount) {
        KelDebug::LogW("GameData: skin selection " + std::to_string(*v) + " out of range, skin 0");
        return 0;
    }
    return *v;
}

// A skin out of range is refused, not clamped, so the earlier choice stays and nothing is written.
void GameData::SetSkinSelect(int skin) {
    if (skin < 0 || skin >= SkinCount) {
        KelDebug::LogW("GameData: skin " + std::to_string(skin) + " does not exist, selection kept");
        return;
    }
    Store(SVOptSkSel, skin);
    GMSysFile::Save(true);
}

// --- advertising

int GameData::GetInterStitialCount(int id) {
    // Id 0 has its own counter; all other ids share the second one.
    const char* key = id == 0 ? SVTagAdIntc1 : SVTagAdIntc2;
    auto c = Stored(key);
    int result = 0;
    if (!c) {
        Store(key, 1);
    } else {
        // A value outside the cycle restarts it, so the ad is neither skipped for long nor stuck.
        result = (*c >= 0 && *c <= 2) ? *c : 0;
        // The store holds the next result. Starting without a value, the calls return 0, 1, 2, 0
        // and store 1, 2, 0, 1.
        Store(key, result + 1 >= 3 ? 0 : result + 1);
    }
    // Written on each call, so that the cycle can go on after a restart.
    GMSysFile::Save(true);
    return result;
}

// --- game service

void GameData::CheckLeaderboards() {
    if (m_MaxScore.IsZero()) return;
    KelGameService::LeaderboardsSubmit(KelBuildSettings::Get().leaderboardId, m_MaxScore.Get());
}

// Sends the score it is given, without comparing it with the best one; CheckLeaderboards sends the
// stored best.
void GameData::SubmitGameScore(int64_t score) {
    if (score <= 0) return;
    KelGameService::LeaderboardsSubmit(KelBuildSettings::Get().leaderboardId, score);
}

void GameData::CheckAchievement() {
    CheckAchievement(GameExtData::Get("challenge"), GameExtData::Get("challenge_mission"));
}

// Goes by what the save holds, not by what has just changed: each open trophy is passed on again
// at every call, including the one made by Load.
void GameData::CheckAchievement(const GameExtTable& challenge, const GameExtTable& challengeMission) {
    for (uint32_t row = 0; row < challenge.GetRowCount(); ++row)
        if (IsOpenChallengeTrophy(challenge.GetEIData("challenge_id", row)))
            Achievement::UnlockDirectAndroid(challenge.GetStr("achi_id_and", row));
    for (uint32_t row = 0; row < challengeMission.GetRowCount(); ++row)
        if (IsOpenMissionTrophy(challengeMission.GetEIData("challenge_mission_id", row)))
            Achievement::UnlockDirectAndroid(challengeMission.GetStr("achi_id_and", row));
}

void GameData::CheckGameService() {
    CheckLeaderboards();
    CheckAchievement();
}

// --- life cycle

void GameData::Initialize() {
    m_Update = false;
    m_bIsHiScore = false;
    m_bIsHiCookie = false;
}

// Initialize alone leaves the best values and the total standing; they are zeroed here to get back
// to the start-up state.
void GameData::ResetClassState() {
    Initialize();
    m_MaxScore.Set(0);
    m_MaxCookie.Set(0);
    m_TotalCookie.Set(0);
}

void GameData::Load() {
    // Damage the save format cannot see shows against what the record's names and values can be.
    GMSysFile::UseRecordRules(true);
    GMSysFile::Load();
    // These read the list that the load has just filled. A value the save lacks leaves its member
    // unchanged.
    if (auto v = Stored(SVTagAchMC)) m_MaxCookie.Set(*v);
    if (auto v = Stored(SVTagAchMS)) m_MaxScore.Set(*v);
    if (auto v = Stored(SVTagAchTC)) m_TotalCookie.Set(*v);
    if (!GetOptionSoundEnable()) Sound::SetMute(true);
    Sound::SetVolumes(GetOptionMusicVolume(), GetOptionEffectsVolume());
    // Comes after the members are filled, because the leaderboard check reads m_MaxScore and sends
    // nothing while it is 0.
    CheckGameService();
    RegisterReport();
}

void GameData::Save() {
    if (!m_Update) return;
    // A busy store would drop the values and the write; keep the change pending for the next save.
    if (GMSysFileControll::IsLock()) {
        KelDebug::LogW("GameData: save store busy, record kept for the next save");
        return;
    }
    // The three members enter the store only here, so until then the store holds their older
    // values.
    Store(SVTagAchMC, m_MaxCookie.Get());
    Store(SVTagAchMS, m_MaxScore.Get());
    Store(SVTagAchTC, m_TotalCookie.Get());
    GMSysFile::Save(true);
    m_Update = false;
}

void GameData::RegisterReport() {
    // Captures nothing and reads the chunk list when it runs, so the section shows the values of
    // that moment. The sequence number is absent, since Load keeps it out of the list.
    eng::Report::AddSection("record", [] {
        eng::Value record = eng::Value::MakeObject();
        for (const auto& chunk : GMSysFile::Chunks())
            record.Set(chunk->GetName(), chunk->Get().Get());
        return record;
    });
}

} // namespace GM::Common

ENG_REGISTER_CLASS_STATE(GameData, &GM::Common::GameData::ResetClassState);
