/*
 * Plays short sequences of games against GameData and checks the totals, bests, options, trophies
 * and scroll positions it reports, both before and after a restart. Values pass through GameData's
 * static setters into a keyed record. A pending flag, read with IsUpdate, tells whether that
 * record still has to be written, and Save clears it once the write is done. Options and
 * interstitial counters skip that step and are written by the setter or getter itself. As GameData
 * is static, the order of calls inside a test matters: later expectations build on what earlier
 * calls left behind.
 */
#include "engine/platform/Report.h"
#include "game/common/GMSysFileControll.h"
#include "tests/game/GameTableBytes.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using GM::Common::GameData;
using GM::Common::GMSysFile;
using GM::Common::GMSysFileControll;

class GameDataTest : public ::testing::Test, public RecordFixture {
protected:
    // A game over as the in-game controller and the finish screen report it.
    static void Game(int cookies, int score) {
        // The two checks only update the record in memory and mark it as changed; Save then writes
        // both results together as one save.
        GameData::CheckCookieCount(KelEIData(cookies));
        GameData::CheckScore(KelEIData(score));
        GameData::Save();
    }
};

TEST_F(GameDataTest, FirstStartHasDefaultsAndWritesNothing) {
    GameData::Initialize();
    GameData::Load();
    EXPECT_EQ(GameData::GetHiScore().Get(), 0);
    EXPECT_EQ(GameData::GetMaxCookieCount().Get(), 0);
    EXPECT_EQ(GameData::GetTotalCookieCount().Get(), 0);
    EXPECT_FALSE(GameData::IsMissionClear(KelEIData(1)));
    // A mission without a record is reported in two ways: false from the query and a null pointer
    // from the getter, so callers of GetMission must test for null.
    EXPECT_EQ(GameData::GetMission(KelEIData(1)), nullptr);
    EXPECT_TRUE(GameData::GetOptionSoundEnable());
    EXPECT_EQ(GameData::GetSkinSelect(), 0);
    EXPECT_FALSE(GameData::IsSkinUnlock(2));
    EXPECT_FALSE(GameData::IsOpenChallengeTrophy(KelEIData(1)));
    EXPECT_FALSE(GameData::IsTutorialEnd("t1"));
    EXPECT_FALSE(GameData::IsSaveMissionScroolPos());
    EXPECT_EQ(GameData::GetMissionScroolPos(), 0.0f);
    EXPECT_EQ(plugin.Count("KELPlayGameLeaderboardsSubmit"), 0u);
    EXPECT_TRUE(sound.events.empty()); // not muted
    // Loading an absent save must not create one, so none of the four save files may appear.
    for (const char* g : {"CK00SDT0.BIN", "CK00SDT1.BIN", "CK00SDT2.BIN", "CK00SDT3.BIN"})
        EXPECT_FALSE(folder.Exists(g));
}

// Games in a row, each: cookies, score, and what the record and its flags say afterwards.
TEST_F(GameDataTest, GameResultsBuildTheRecord) {
    // The middle row of numbers is the record after the game, while the flags describe that game
    // alone. For example 7 cookies and 400 points after a total of 24 give a total of 31; 7 is
    // below the best of 12, so hiCookie is false, but 400 beats 150, so hiScore is true.
    struct Step {
        int cookies, score;
        int total, mostCookies, best;
        bool hiCookie, hiScore, written;
    };
    const Step steps[] = {
        {12, 150, 12, 12, 150, true, true, true},
        {0, 0, 12, 12, 150, false, false, false},   // nothing counted: nothing changes, nothing written
        {12, 150, 24, 12, 150, false, false, true}, // equal is no new best, the total still grows
        {7, 400, 31, 12, 400, false, true, true},
        {30, 90, 61, 30, 400, true, false, true},
        {-5, -9, 61, 30, 400, false, false, false}, // no such game: the total is not reduced
    };
    GameData::Initialize();
    GameData::Load();
    int n = 0;
    // Each row starts from the record the previous row left, so the rows cannot be reordered or
    // removed without recalculating those after them.
    for (const Step& s : steps) {
        SCOPED_TRACE(n++);
        GameData::CheckCookieCount(KelEIData(s.cookies));
        GameData::CheckScore(KelEIData(s.score));
        // The flags are read before Save, because Save clears IsUpdate.
        EXPECT_EQ(GameData::IsHiCookie(), s.hiCookie);
        EXPECT_EQ(GameData::IsHiScore(), s.hiScore);
        EXPECT_EQ(GameData::IsUpdate(), s.written);
        GameData::Save();
        EXPECT_FALSE(GameData::IsUpdate());
        EXPECT_EQ(GameData::GetTotalCookieCount().Get(), s.total);
        EXPECT_EQ(Stored("acttck"), s.total);
        EXPECT_EQ(Stored("acmxck"), s.mostCookies);
        EXPECT_EQ(Stored("acmxsc"), s.best);
    }
}

TEST_F(GameDataTest, RecordsSurviveARestart) {
    GameData::Initialize();
    GameData::Load();
    Game(10, 120);
    Game(25, 80);
    Game(3, 300);
    // Each tag becomes a key of its own, "t1" being stored as "ttot1". These changes and the
    // mission, trophy and scroll position below share one Save.
    for (const char* tag : {"t1", "t2", "t3"})
        GameData::SetTutorial(tag);
    GameData::SetMission(KelEIData(1));
    GameData::SetChallengeTrophy(KelEIData(4));
    GameData::SetMissionScroolPos(0.25f);
    GameData::Save();

    Restart();
    // The total is the sum 10 + 25 + 3, while the two bests come from different games: 25 cookies
    // from the second and 300 points from the third.
    EXPECT_EQ(GameData::GetTotalCookieCount().Get(), 38);
    EXPECT_EQ(GameData::GetMaxCookieCount().Get(), 25);
    EXPECT_EQ(GameData::GetHiScore().Get(), 300);
    for (const char* key : {"ttot1", "ttot2", "ttot3", "ssmi1", "cssi4"})
        EXPECT_EQ(Stored(key), 1) << key;
    EXPECT_FLOAT_EQ(GameData::GetMissionScroolPos(), 0.25f);
    // A new game adds to what was loaded, not to zero.
    Game(2, 10);
    EXPECT_EQ(Stored("acttck"), 40);
    // The best score goes to the leaderboard at start.
    ASSERT_EQ(plugin.Count("KELPlayGameLeaderboardsSubmit"), 1u);
}

TEST_F(GameDataTest, HistoryKeepsTheLastTwentyGamesOldestFirstAcrossARestart) {
    GameData::Initialize();
    GameData::Load();
    EXPECT_TRUE(GameData::GetHistory().empty()) << "a save without history keys has no games";
    // Game i scores i * 10 with i cookies, so an entry shows which game it came from. With 23
    // games and room for 20, games 1 to 3 drop out and game 4 is the oldest left.
    for (int i = 1; i <= 23; ++i)
        GameData::AddHistory(i * 10, i);
    GameData::Save();
    Restart();
    auto h = GameData::GetHistory();
    ASSERT_EQ(h.size(), static_cast<size_t>(GameData::HistoryCount));
    EXPECT_EQ(h.front().score, 40) << "the three oldest games were overwritten";
    EXPECT_EQ(h.front().cookies, 4);
    EXPECT_EQ(h.back().score, 230);
    EXPECT_EQ(h.back().cookies, 23);
    // The stored number counts all games ever added, not the 20 still kept.
    EXPECT_EQ(Stored("hsn"), 23);
}

TEST_F(GameDataTest, CorruptNewestSaveFallsBackToThePreviousOne) {
    GameData::Initialize();
    GameData::Load();
    Game(10, 100); // generation 0
    Game(20, 200); // generation 1, the newest
    std::vector<uint8_t> newest = folder.Read("CK00SDT1.BIN");
    ASSERT_FALSE(newest.empty());
    // XOR with 0xFF changes the byte whatever it held, so the identifier is certain to differ.
    newest[16] ^= 0xFF; // the first chunk's identifier
    folder.Write("CK00SDT1.BIN", newest);
    // Rewriting the file touches its time, so it is set explicitly to come after generation 0. If
    // the damaged file were not the newer one, the load could pick generation 0 without any
    // fallback and the test would prove nothing.
    KelFile::SetUpdateTimeAfter(folder.Path("CK00SDT1.BIN"),
                                KelFile::UpdateTicks(folder.Path("CK00SDT0.BIN")));

    Restart();
    // 10 is the total of generation 0; the second game would have made it 30.
    EXPECT_EQ(GameData::GetTotalCookieCount().Get(), 10);
    EXPECT_EQ(GameData::GetMaxCookieCount().Get(), 10);
    EXPECT_EQ(GameData::GetHiScore().Get(), 100);
    EXPECT_EQ(GMSysFile::Chunks().size(), 3u); // nothing of the broken image mixed in
}

TEST_F(GameDataTest, ReportHoldsEveryStoredKey) {
    GameData::Initialize();
    GameData::Load();
    Game(4, 40);
    GameData::SetTutorial("t1");
    eng::Value report = eng::Report::Build(0);
    const eng::Value& record = report["record"];
    ASSERT_TRUE(record.IsObject());
    EXPECT_EQ(record["acttck"].AsInt(), 4);
    EXPECT_EQ(record["acmxck"].AsInt(), 4);
    EXPECT_EQ(record["acmxsc"].AsInt(), 40);
    EXPECT_EQ(record["ttot1"].AsInt(), 1);
    // Equal counts mean no stored key is left out of the report and none is added to it.
    EXPECT_EQ(record.Members().size(), GMSysFile::Chunks().size());
    // The report is static, so its section is taken out again rather than left for later tests.
    eng::Report::RemoveSection("record");
}

TEST_F(GameDataTest, SaveWhileTheStoreIsBusyKeepsTheChangeForLater) {
    GameData::Initialize();
    GameData::Load();
    GameData::CheckCookieCount(KelEIData(9));
    // While the lock is held Save writes nothing and leaves the pending flag set, so the same Save
    // succeeds after UnLock without the game being counted again.
    GMSysFileControll::Lock();
    GameData::Save();
    GMSysFileControll::UnLock();
    EXPECT_TRUE(GameData::IsUpdate());
    EXPECT_FALSE(folder.Exists("CK00SDT0.BIN"));
    GameData::Save();
    EXPECT_FALSE(GameData::IsUpdate());
    Restart();
    EXPECT_EQ(GameData::GetTotalCookieCount().Get(), 9);
}

TEST_F(GameDataTest, InterstitialCountersCycleOnTheirOwnAndReachDiskAtOnce) {
    // The counter returns its value before stepping on, and wraps after 2.
    const int expected[] = {0, 1, 2, 0, 1, 2, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(GameData::GetInterStitialCount(0), expected[i]) << "call " << i + 1;
        // The second counter is asked only twice, giving 0 and 1, so its third call below must
        // give 2 although the first counter has moved on seven times.
        if (i < 2) {
            EXPECT_EQ(GameData::GetInterStitialCount(1), expected[i]);
        }
    }
    EXPECT_EQ(GameData::GetInterStitialCount(5), 2); // any other id is the second counter
    Restart();
    // The seventh call returned 0, so 1 comes next. No Save was called before the restart, which
    // shows that the counter wrote itself.
    EXPECT_EQ(GameData::GetInterStitialCount(0), 1);
    // A damaged counter restarts the cycle.
    GMSysFile::Set("adit2", KelEIData(-40));
    EXPECT_EQ(GameData::GetInterStitialCount(1), 0);
    EXPECT_EQ(GameData::GetInterStitialCount(1), 1);
}

TEST_F(GameDataTest, ScrollPositionsKeepFourDecimals) {
    struct Case {
        float in;
        int stored;
    };
    // Positions are held to the range 0 to 1, multiplied by 10000 and cut, not rounded: 0.12349
    // becomes 1234.9 and is stored as 1234. NaN is stored as 0.
    const Case cases[] = {{1.0f, 10000}, {0.5f, 5000},  {0.0f, 0}, {0.12349f, 1234},
                          {-0.3f, 0},    {1.7f, 10000}, {NAN, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        GameData::SetChallengeScroolPos(c.in);
        EXPECT_EQ(Stored("chp"), c.stored);
        EXPECT_FLOAT_EQ(GameData::GetChallengeScroolPos(), c.stored / 10000.0f);
    }
    // The last case stored 0, so this reports that a position exists, not that it differs from
    // zero.
    EXPECT_TRUE(GameData::IsSaveChallengeScroolPos());
    EXPECT_FALSE(GameData::IsSaveChallengeMissionScroolPos());
    GameData::SetChallengeMissionScroolPos(0.75f);
    EXPECT_EQ(Stored("chmp"), 7500);
    // The new value can already be read with Stored while the record is still waiting for Save.
    EXPECT_TRUE(GameData::IsUpdate());
}

TEST_F(GameDataTest, MissionsHintsAndTrophiesUseWholeKeys) {
    GameData::SetMission(KelEIData(10));
    EXPECT_TRUE(GameData::IsMissionClear(KelEIData(10)));
    // "ssmi1" is the beginning of "ssmi10", so a lookup by prefix would wrongly report mission 1
    // as cleared.
    EXPECT_FALSE(GameData::IsMissionClear(KelEIData(1)));
    EXPECT_EQ(Stored("ssmi10"), 1);
    EXPECT_FALSE(GameData::IsMissionHintOpen(KelEIData(10))); // "ssmih" is not "ssmi"
    GameData::SetMissionHint(KelEIData(1));
    EXPECT_TRUE(GameData::IsMissionHintOpen(KelEIData(1)));
    EXPECT_FALSE(GameData::IsMissionClear(KelEIData(1)));

    GameData::SetChallengeTrophy(KelEIData(0));
    GameData::SetMissionTrophy(KelEIData(0));
    // The two chunks are mission 10 and the hint of mission 1; trophy id 0 is ignored and adds no
    // key.
    EXPECT_TRUE(GMSysFile::Chunks().size() == 2u);
    EXPECT_FALSE(GameData::IsOpenChallengeTrophy(KelEIData(0)));
    GameData::SetMissionTrophy(KelEIData(3));
    EXPECT_TRUE(GameData::IsOpenMissionTrophy(KelEIData(3)));
    EXPECT_FALSE(GameData::IsOpenChallengeTrophy(KelEIData(3)));
}

TEST_F(GameDataTest, OptionsAreWrittenAtOnceAndTheSoundOptionMutesAtStart) {
    GameData::SetOptionSoundEnable(false);
    EXPECT_TRUE(folder.Exists("CK00SDT0.BIN"));
    GameData::SetSkinUnlock(2);
    GameData::SetSkinSelect(2);
    GameData::SetSkinSelect(7); // no such skin: the selection stays
    // No Save was called: each option setter has already written its change.
    EXPECT_FALSE(GameData::IsUpdate());

    Restart();
    EXPECT_FALSE(GameData::GetOptionSoundEnable());
    EXPECT_TRUE(GameData::IsSkinUnlock(2));
    EXPECT_FALSE(GameData::IsSkinUnlock(3));
    EXPECT_EQ(GameData::GetSkinSelect(), 2);
    EXPECT_EQ(sound.events, (std::vector<std::string>{"mute on"}));

    GMSysFile::Set("sksl", KelEIData(9)); // a damaged selection
    // The range is checked on reading as well as in the setter, so a bad number in the save falls
    // back to skin 0.
    EXPECT_EQ(GameData::GetSkinSelect(), 0);
}

TEST_F(GameDataTest, EarnedTrophiesAreUnlockedAgainAndCounted) {
    GameTableBytes challenge{{{"challenge_id"}, {"achi_id_and", true}},
                             {{1, std::string("ach_a")}, {2, std::string("ach_b")}, {3, std::string("")}}};
    GameTableBytes mission{{{"challenge_mission_id"}, {"achi_id_and", true}},
                           {{1, std::string("ach_m1")}, {2, std::string("ach_m2")}}};
    auto c = challenge.Table("challenge");
    auto m = mission.Table("challenge_mission");
    GameData::SetChallengeTrophy(KelEIData(2));
    GameData::SetChallengeTrophy(KelEIData(3));
    GameData::SetMissionTrophy(KelEIData(1));
    // Counting goes by earned trophies, so challenges 2 and 3 both count although only "ach_b" is
    // sent below.
    EXPECT_EQ(GameData::GetChallengeTrophyCount(c), 2);
    EXPECT_EQ(GameData::GetChallengeMissionTrophyCount(m), 1);

    GameData::CheckAchievement(c, m);
    // The row without an id earns nothing at the service: an empty id is not sent.
    EXPECT_EQ(Calls("KELPlayGameAchievementUnlock"), (std::vector<std::string>{"ach_b", "ach_m1"}));
}

} // namespace
