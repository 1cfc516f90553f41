/*
 * Checks which trophies a finished game earns: small tables are built in memory, a game result is
 * run against them, and the outcome is read from the game data, the recorded plugin calls and the
 * record. Game data is initialised and loaded before each test. A trophy that is already open
 * blocks a second award, so the cases that share an id start from an empty record, and a test that
 * looks for new calls clears the recorded ones first.
 */
#include "game/common/ChallengeManager.h"
#include "tests/game/GameTableBytes.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

namespace {

using GM::Common::ChallengeManager;
using GM::Common::GameData;
using GM::Common::GameResult;

using Strings = std::vector<std::string>;

// The flag marks a text column: false here, true for Str.
GameTableBytes::Column Int(const char* name) {
    return {name, false};
}
GameTableBytes::Column Str(const char* name) {
    return {name, true};
}

// challenge_id, condition_type, condition, prefab, achi_id_and
GameTableBytes Challenge(std::vector<std::tuple<int, int, int, std::string, std::string>> rows) {
    GameTableBytes t;
    // Rows push their values in this same order. The last column gets one fixed text in each row,
    // so sending it in place of achi_id_and would show up among the unlocks.
    t.columns = {Int("challenge_id"), Int("condition_type"), Int("condition"),
                 Str("prefab"),       Str("achi_id_and"),    Str("achi_id_ios")};
    for (auto& [id, type, cond, prefab, ach] : rows)
        t.rows.push_back({id, type, cond, prefab, ach, std::string("ios")});
    return t;
}

GameResult Result(int cookies, int regend, int score) {
    GameResult r;
    r.totalCookieCount.Set(cookies);
    r.cookieCountR = regend;
    r.cookieTotalCost = score;
    return r;
}

class ChallengeManagerTest : public ::testing::Test, public RecordFixture {
protected:
    void SetUp() override {
        GameData::Initialize();
        GameData::Load();
    }
    Strings Events() const { return Calls("KELTrackEvent"); }
    Strings Unlocks() const { return Calls("KELPlayGameAchievementUnlock"); }
};

// Each condition type against its measured value: at the condition earns, one below does not.
TEST_F(ChallengeManagerTest, EachConditionTypeEarnsAtItsThreshold) {
    struct Case {
        const char* what;
        int type, condition;
        GameResult result;
        int totalBefore; // cookies of earlier games in the record
        bool earned;
    };
    // Type 20 measures the total in the record: 398 earlier cookies and 2 new ones reach 400,
    // while 397 and 2 stop at 399. The others look at one figure of this game, so 39 cookies miss
    // 40 despite a score of 999. The unknown type has condition 0, which any figure would meet,
    // and still earns nothing.
    const Case cases[] = {
        {"cookies at", 1, 40, Result(40, 0, 0), 0, true},
        {"cookies below", 1, 40, Result(39, 0, 999), 0, false},
        {"regend at", 2, 3, Result(10, 3, 0), 0, true},
        {"regend below", 2, 3, Result(10, 2, 0), 0, false},
        {"score at", 10, 500, Result(1, 0, 500), 0, true},
        {"score below", 10, 500, Result(1, 0, 499), 0, false},
        {"total of all games", 20, 400, Result(2, 0, 0), 398, true},
        {"total below", 20, 400, Result(2, 0, 0), 397, false},
        {"unknown type", 3, 0, Result(99, 99, 99), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases use id 7, so a trophy earned by one would still be open in the next without
        // this reset.
        GM::Common::GMSysFile::Initialize();
        GameData::ResetClassState();
        // The total already includes this game's cookies when Check runs. Were Check to add them
        // again, 399 would become 401 and the "total below" case would earn.
        GameData::CheckCookieCount(KelEIData(c.totalBefore + c.result.totalCookieCount.Get()));
        auto table = Challenge({{7, c.type, c.condition, "trophy_c01", "ach7"}}).Table("challenge");
        ChallengeManager::Check(table, c.result);
        EXPECT_EQ(GameData::IsOpenChallengeTrophy(KelEIData(7)), c.earned);
    }
}

TEST_F(ChallengeManagerTest, AwardsOnceWithEventAndUnlockAndWritesTheRecord) {
    // Twelve cookies meet the conditions 10, 5 and 1 but not 50, so ids 16, 17 and 19 are earned
    // and 18 is not.
    auto table = Challenge({{16, 1, 10, "trophy_c16", "ach16"},
                            {17, 1, 5, "trophy_c17", "ach17"},
                            {18, 1, 50, "trophy_c19", "ach19"},
                            {19, 1, 1, "trophy_c22", ""}})
                     .Table("challenge");
    ChallengeManager::Check(table, Result(12, 0, 0));
    // Three trophies give two events: the one with id 19 is earned without any.
    EXPECT_EQ(Events(), (Strings{"challenge_cookie_400", "challenge_cookie_3000"}));
    EXPECT_EQ(Unlocks(), (Strings{"ach16", "ach17"})); // an empty id is not sent, the trophy still earned
    EXPECT_TRUE(GameData::IsOpenChallengeTrophy(KelEIData(19)));
    EXPECT_FALSE(GameData::IsOpenChallengeTrophy(KelEIData(18)));
    EXPECT_TRUE(folder.Exists("CK00SDT0.BIN"));

    // Already earned: no second record, event or unlock.
    plugin.calls.clear();
    ChallengeManager::Check(table, Result(12, 0, 0));
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Unlocks().empty());

    Restart();
    // The three are ids 16, 17 and 19, written by Check itself; the test makes no save call of its
    // own.
    EXPECT_EQ(GameData::GetChallengeTrophyCount(table), 3);
}

TEST_F(ChallengeManagerTest, RowWithIdZeroNeverFiresItsEvent) {
    // Five cookies meet the condition of 1, so it is not the count that keeps this row silent. The
    // second pass shows that the first left nothing behind to be sent later.
    auto table = Challenge({{0, 1, 1, "trophy_c16", "ach0"}}).Table("challenge");
    ChallengeManager::Check(table, Result(5, 0, 0));
    ChallengeManager::Check(table, Result(5, 0, 0));
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Unlocks().empty());
}

TEST_F(ChallengeManagerTest, MissionTrophiesUpToTheClearedMission) {
    GameTableBytes t;
    t.columns = {Int("challenge_mission_id"), Int("clear_mission"), Str("prefab"), Str("achi_id_and")};
    t.rows = {{1, 1, std::string("trophy_m01"), std::string("m1")},
              {5, 15, std::string("trophy_m05"), std::string("m5")},
              {6, 20, std::string("trophy_m06"), std::string("m6")},
              {10, 30, std::string("trophy_m10"), std::string("m10")}};
    auto table = t.Table("challenge_mission");
    // One call opens the rows whose clear_mission is 1, 15 or 20, the limit included, and leaves
    // 30 shut. Of the three, just mission 15 sends an event, while each sends its unlock.
    ChallengeManager::MissionCheck(table, 20);
    for (int id : {1, 5, 6})
        EXPECT_TRUE(GameData::IsOpenMissionTrophy(KelEIData(id))) << id;
    EXPECT_FALSE(GameData::IsOpenMissionTrophy(KelEIData(10)));
    EXPECT_EQ(Events(), (Strings{"mission_15_clear"}));
    EXPECT_EQ(Unlocks(), (Strings{"m1", "m5", "m6"}));

    plugin.calls.clear();
    // The rows up to 20 are open by now, so row 10 is the only new one.
    ChallengeManager::MissionCheck(table, 30);
    EXPECT_EQ(Events(), (Strings{"mission_30_clear"}));
    EXPECT_EQ(Unlocks(), (Strings{"m10"}));
}

TEST_F(ChallengeManagerTest, MissingTablesAwardNothing) {
    // Supplies the result for the Check() without arguments, with figures high enough to earn if
    // there were rows to meet.
    ChallengeManager::SetResultSource([] { return Result(1000, 10, 100000); });
    ChallengeManager::Check(GM::Common::GameExtTable(""), Result(1000, 0, 0));
    ChallengeManager::MissionCheck(GM::Common::GameExtTable(""), 99);
    ChallengeManager::Check();
    EXPECT_TRUE(GM::Common::GMSysFile::Chunks().empty());
    EXPECT_TRUE(Events().empty());
    // The source outlives the test, so it is taken out again for those that follow.
    ChallengeManager::SetResultSource(nullptr);
}

} // namespace
