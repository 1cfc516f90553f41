#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// These paths end in "_eng" because Play runs the game in English; another language would use
// other screen names.
const std::string kList = "Resources/Prefabs/Title/Mission_eng";
const std::string kPlay = "Resources/Prefabs/InGame/InGame_eng";
const std::string kLose = "Resources/Prefabs/Mission/Finish_lose_eng";

const std::string kHud = "Resources/Prefabs/Mission/MissionHud_eng";
const std::string kHint1 = "Resources/Prefabs/Mission/MissionHint/HintFlat_eng";

// Plays a script on the given save folder in English; the report of the run.
eng::Value Play(const std::string& dir, const std::string& data, const std::string& name,
                const std::string& script, std::vector<std::string> more = {}) {
    const std::string file = dir + "/" + name + ".txt";
    const std::string report = dir + "/" + name + ".json";
    EXPECT_TRUE(WriteWhole(file, script));
    std::vector<std::string> args{"--headless", "--seed",   "1",  "--lang",   "en",  "--data-dir",
                                  data,         "--script", file, "--report", report};
    args.insert(args.end(), more.begin(), more.end());
    EXPECT_EQ(RunGame(args), 0);
    eng::Value r;
    EXPECT_TRUE(ReadReport(report, r)) << name;
    EXPECT_EQ(r["log"]["errors"].AsInt(), 0) << name;
    EXPECT_EQ(r["log"]["warnings"].AsInt(), 0) << name; // a tap that found nothing warns
    return r;
}

// The object of that path on the screen of that path, or null.
const eng::Value* OnScreen(const eng::Value& report, const std::string& screen, const std::string& path) {
    for (const eng::Value& e : report["screen"][screen].Items())
        if (e["path"].AsString() == path) return &e;
    return nullptr;
}

// Opens the list, then starts mission 1 from its first button. Tests append their own steps after
// it, with numbers above 20.
const char* const kToMission1 = "10 tap ButtonMission\n20 tap Button1_on\n";
// Pulls the right-hand cookie of the first set out of the box and lets it go beside the plate.
const char* const kDropBeside = "300 down 275 110\n305 move 270 150\n310 move 250 250\n315 move 200 350\n"
                                "320 move 120 400\n325 move 60 420\n330 move 30 430\n340 up\n";

// The start card names the mission for a moment and goes; the hint drops the mission's own
// cookies onto its own plate.
TEST(MissionFlowTest, AMissionStartsWithItsCardAndItsHintBuildsItsOwnPile) {
    const std::string dir = FreshFolder("mission_start");
    eng::Value start = Play(dir, dir + "/D", "start", "60 quit\n", {"--mission", "9"});
    const eng::Value* title = OnScreen(start, kHud, "MissionIntro/Card/Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ((*title)["text"].AsString(), "Two small plates");
    const eng::Value* goal = OnScreen(start, kHud, "MissionIntro/Card/Goal");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ((*goal)["text"].AsString(), "Stack 8 cookies");
    EXPECT_NE(OnScreen(start, kHud, "MissionIntro/Card/Plate"), nullptr);
    EXPECT_NE(OnScreen(start, kHud, "MissionIntro/Card/Cookies/Cookie1"), nullptr);

    eng::Value later =
        Play(dir, dir + "/E", "later", "30 tap hintButton\n240 quit\n", {"--mission", "9", "--no-ads"});
    EXPECT_EQ(OnScreen(later, kHud, "MissionIntro/Card"), nullptr) << "the card stays too long";
    const std::string hint = "Resources/Prefabs/Mission/MissionHint/HintBridge_eng";
    EXPECT_NE(OnScreen(later, hint, "Drops/Plate"), nullptr);
    EXPECT_NE(OnScreen(later, hint, "Drops/Drop1"), nullptr);
}

TEST(MissionFlowTest, TheListsFirstButtonStartsMissionOneWithItsGoalShown) {
    const std::string dir = FreshFolder("mission_tap");
    eng::Value r = Play(dir, dir + "/D", "tap", std::string(kToMission1) + "140 quit\n");
    EXPECT_EQ(r["game"]["mode"].AsString(), "mission");
    EXPECT_EQ(r["game"]["mission"].AsInt(), 1);
    EXPECT_EQ(r["game"]["state"].AsString(), "GAME_MAIN");
    EXPECT_FALSE(r["screen"].Has(kList)) << "the list makes way for the play screen";
    // Nothing has been placed by the time of the quit, so the goal text still counts from 0 out of
    // 5.
    const eng::Value* goal = OnScreen(r, kHud, "GoalPanel/TextGoalCount");
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ((*goal)["text"].AsString(), "0 / 5");
    // Endless-only counters make way in a mission.
    EXPECT_EQ(OnScreen(r, kPlay, "Hud/CheckCount"), nullptr);
    EXPECT_EQ(OnScreen(r, kPlay, "Hud/TextLost_Panel"), nullptr);
    // This panel shows that the play HUD itself is up, so the two absences above mean hidden
    // counters and not a missing screen.
    EXPECT_NE(OnScreen(r, kPlay, "Hud/ScorePanel"), nullptr);
}

TEST(MissionFlowTest, AnUnlockedHintShowsAtOnceNextTimeEvenWithNoWayToShowAVideo) {
    const std::string dir = FreshFolder("mission_hint");
    // Both runs use this folder, so the second one starts from the unlock that the first one
    // saved.
    const std::string data = dir + "/D";
    // The desktop's video runs five seconds before it rewards.
    eng::Value first = Play(dir, data, "watch", std::string(kToMission1) + "60 tap hintButton\n420 quit\n");
    EXPECT_EQ(first["record"]["ssmih1"].AsInt(), 1);
    EXPECT_TRUE(first["screen"].Has(kHint1));
    // Without a plug-in no video can play: the hint shows only because it is unlocked.
    eng::Value next = Play(dir, data, "next", std::string(kToMission1) + "120 quit\n", {"--no-plugin"});
    EXPECT_TRUE(next["screen"].Has(kHint1));
    EXPECT_EQ(OnScreen(next, kHud, "MissionHint/hint_off"), nullptr);
}

TEST(MissionFlowTest, AVideoThatGrantsNothingLeavesTheHintLockedAndItsButtonThere) {
    const std::string dir = FreshFolder("mission_noreward");
    eng::Value r =
        Play(dir, dir + "/D", "none",
             std::string(kToMission1) + "60 tap hintButton\n120 tap hintButton\n180 quit\n", {"--no-plugin"});
    EXPECT_TRUE(r["record"]["ssmih1"].IsNull());
    EXPECT_FALSE(r["screen"].Has(kHint1));
    EXPECT_NE(OnScreen(r, kHud, "MissionHint/hint_off/hintButton"), nullptr);
}

TEST(MissionFlowTest, ALostMissionShowsTheLoseBannerAndItsRetryStartsAgainWithNoBannerLeft) {
    const std::string dir = FreshFolder("mission_lose");
    eng::Value lost = Play(dir, dir + "/D1", "lost", std::string(kToMission1) + kDropBeside + "600 quit\n");
    EXPECT_EQ(lost["game"]["state"].AsString(), "RESULT");
    EXPECT_TRUE(lost["game"]["gameOver"].AsBool());
    ASSERT_NE(OnScreen(lost, kLose, "ButtonToResult"), nullptr);
    EXPECT_NE(OnScreen(lost, kLose, "ButtonToResult/ButtonRetry"), nullptr);

    eng::Value again = Play(dir, dir + "/D2", "again",
                            std::string(kToMission1) + kDropBeside + "600 tap ButtonRetry\n700 quit\n");
    EXPECT_EQ(again["game"]["mode"].AsString(), "mission");
    EXPECT_EQ(again["game"]["mission"].AsInt(), 1);
    EXPECT_EQ(again["game"]["state"].AsString(), "GAME_MAIN");
    EXPECT_EQ(again["game"]["lost"].AsInt(), 0);
    EXPECT_FALSE(again["game"]["gameOver"].AsBool());
    for (const auto& [screen, objects] : again["screen"].Members())
        EXPECT_EQ(screen.find("Finish"), std::string::npos) << screen << " is still up";
    EXPECT_TRUE(again["record"]["ssmi1"].IsNull()) << "a lost mission is not cleared";
    EXPECT_EQ(OnScreen(lost, kHud, "MissionIntro/Card"), nullptr);
    EXPECT_NE(OnScreen(again, kHud, "MissionIntro/Card"), nullptr) << "a retry names the mission again";

    // The banner's other button leads back to the list, not to the title.
    eng::Value back = Play(dir, dir + "/D3", "back",
                           std::string(kToMission1) + kDropBeside + "600 tap ButtonToResult\n700 quit\n");
    EXPECT_TRUE(back["screen"].Has(kList));
    EXPECT_FALSE(back["screen"].Has(kPlay));
    EXPECT_EQ(back["game"]["state"].AsString(), "none");
}

// A press on mission 1's row that moves more than a tap's tremble scrolls the list instead of
// starting the mission, whichever way it goes; one that trembles is still a tap.
TEST(MissionFlowTest, APressThatMovesOnAPlayableRowScrollsAndOneThatTremblesStartsIt) {
    struct Case {
        const char* name;
        int dy; // how far the press moves, screen pixels (up when negative)
        bool starts;
    };
    const Case cases[] = {{"tremble", -4, true}, {"scroll_up", -60, false}, {"scroll_down", 40, false}};
    for (const Case& c : cases) {
        const std::string dir = FreshFolder(std::string("mission_row_") + c.name);
        std::string script = "10 tap ButtonMission\n60 down 288 212\n";
        for (int i = 1; i <= 6; ++i)
            script += std::to_string(60 + i) + " move 288 " + std::to_string(212 + c.dy * i / 6) + "\n";
        script += "68 up\n120 report " + dir + "/list.json\n";
        script += c.starts ? "121 quit\n" : "121 tap ButtonBack\n150 quit\n";
        const eng::Value at = Play(dir, dir + "/D", "drag", script);
        eng::Value list;
        ASSERT_TRUE(ReadReport(dir + "/list.json", list)) << c.name;
        EXPECT_EQ(list["screen"].Has(kPlay), c.starts) << c.name;
        EXPECT_EQ(list["screen"].Has(kList), !c.starts) << c.name;
        if (c.starts) continue;
        // Left by BACK, the list stored where it was scrolled to: the top only when pulled down.
        EXPECT_EQ(at["record"]["mip"].AsInt(-1) < 10000, c.dy < 0) << c.name;
    }
}

TEST(MissionFlowTest, TheListKeepsItsScrollPositionAcrossARestart) {
    const std::string dir = FreshFolder("mission_scroll");
    const std::string data = dir + "/D";
    eng::Value first = Play(dir, data, "scroll",
                            "10 tap ButtonMission\n40 down 288 800\n42 move 288 750\n44 move 288 600\n"
                            "46 move 288 500\n48 up\n140 tap ButtonBack\n170 quit\n");
    const int stored = first["record"]["mip"].AsInt(-1);
    EXPECT_GT(stored, 0);
    EXPECT_LT(stored, 10000) << "dragged away from the top";
    // Opened and left at once: a list that came back at the top would store the top.
    eng::Value second = Play(dir, data, "back", "10 tap ButtonMission\n40 tap ButtonBack\n70 quit\n");
    EXPECT_EQ(second["record"]["mip"].AsInt(-1), stored);
}

} // namespace

namespace {

// The built-in player clears mission 1 from the command line; the list then shows what it opened.
class MissionClearedRun : public ::testing::Test {
protected:
    // GoogleTest calls this once before the first test of the suite, so the game is played once
    // for all of them. The exit status is kept instead of checked here, and each test begins by
    // asserting it.
    static void SetUpTestSuite() {
        s_dir = FreshFolder("mission_clear");
        s_status = RunGame({"--headless", "--autoplay=1", "--mission", "1", "--seed", "1", "--lang", "en",
                            "--data-dir", s_dir + "/D", "--report", s_dir + "/r.json"});
        ReadReport(s_dir + "/r.json", s_report);
    }
    // GoogleTest builds a new fixture object for each test, so whatever they share has to be
    // static. The starting status of -1 cannot be mistaken for a successful run.
    static inline std::string s_dir;
    static inline int s_status = -1;
    static inline eng::Value s_report;
};

TEST_F(MissionClearedRun, TheBuiltInPlayerClearsMissionOneAndEarnsItsTrophy) {
    ASSERT_EQ(s_status, 0);
    const eng::Value& game = s_report["autoplay"]["games"][size_t{0}];
    EXPECT_EQ(game["mode"].AsString(), "mission");
    EXPECT_EQ(game["mission"].AsInt(), 1);
    EXPECT_TRUE(game["cleared"].AsBool());
    EXPECT_EQ(game["lost"].AsInt(), 0);
    EXPECT_EQ(s_report["record"]["ssmi1"].AsInt(), 1);
    EXPECT_EQ(s_report["record"]["cssmi1"].AsInt(), 1);
    // The HUD's score panel follows the mission's score, as it does in endless games.
    const eng::Value* score = OnScreen(s_report, kPlay, "Hud/ScorePanel/TextScoreCount");
    ASSERT_NE(score, nullptr);
    EXPECT_GT(s_report["game"]["score"].AsInt(), 0);
    EXPECT_EQ((*score)["text"].AsString(), std::to_string(s_report["game"]["score"].AsInt()));
}

TEST_F(MissionClearedRun, AClearedMissionOpensOnlyItsDirectSuccessor) {
    ASSERT_EQ(s_status, 0);
    eng::Value r = Play(s_dir, s_dir + "/D", "list", "10 tap ButtonMission\n40 quit\n");
    // Each mission's row holds its two looks.
    auto row = [](int n, const std::string& rest) {
        const std::string id = std::to_string(n);
        return "Scroll View/Viewport/Content/Row" + id + "/Button" + id + rest;
    };
    EXPECT_NE(OnScreen(r, kList, row(1, "_on")), nullptr);
    EXPECT_NE(OnScreen(r, kList, row(1, "_on/check_clear")), nullptr);
    EXPECT_EQ(OnScreen(r, kList, row(1, "_off")), nullptr);
    EXPECT_NE(OnScreen(r, kList, row(2, "_on")), nullptr);
    EXPECT_EQ(OnScreen(r, kList, row(2, "_on/check_clear")), nullptr);
    EXPECT_EQ(OnScreen(r, kList, row(3, "_on")), nullptr);
    EXPECT_NE(OnScreen(r, kList, row(3, "_off")), nullptr);
    const eng::Value* goal = OnScreen(r, kList, row(2, "_on/Goal"));
    ASSERT_NE(goal, nullptr);
    EXPECT_EQ((*goal)["text"].AsString(), "Stack 6 cookies");
}

TEST_F(MissionClearedRun, TheWinBannerTellsTheTrophyTheClearEarned) {
    ASSERT_EQ(s_status, 0);
    const std::string banner = "Resources/Prefabs/Mission/Finish_win_eng";
    const eng::Value* heading = OnScreen(s_report, banner, "UnlockNotice/HeadingTrophy");
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ((*heading)["text"].AsString(), "New trophy!");
    const eng::Value* name = OnScreen(s_report, banner, "UnlockNotice/Name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ((*name)["text"].AsString(), "Mission 1 cleared");
    EXPECT_EQ(OnScreen(s_report, banner, "UnlockNotice/HeadingSkin"), nullptr) << "no skin opened";
}

TEST(MissionSkinTest, ClearingMissionFifteenSavesTheSkinAtOnceAndTheBannerSaysSo) {
    const std::string dir = FreshFolder("mission_skin");
    ASSERT_EQ(RunGame({"--headless", "--autoplay=1", "--mission", "15", "--seed", "1", "--lang", "en",
                       "--data-dir", dir + "/D", "--report", dir + "/r.json"}),
              0);
    eng::Value r;
    ASSERT_TRUE(ReadReport(dir + "/r.json", r));
    ASSERT_TRUE(r["autoplay"]["games"][size_t{0}]["cleared"].AsBool());
    // The settings page was never opened.
    EXPECT_EQ(r["record"]["skul2"].AsInt(), 1);
    EXPECT_FALSE(r["record"].Has("skul3"));
    const std::string banner = "Resources/Prefabs/Mission/Finish_win_eng";
    const eng::Value* heading = OnScreen(r, banner, "UnlockNotice/HeadingSkin");
    ASSERT_NE(heading, nullptr) << "the skin is told first";
    EXPECT_EQ((*heading)["text"].AsString(), "New cookie skin!");
}

} // namespace

namespace {

// A mission the table does not hold is a bad command line, like a number that is no mission number.
TEST(MissionStartTest, AMissionTheTableLacksIsRefusedWithStatusTwo) {
    const std::string dir = FreshFolder("mission_unknown");
    const std::pair<const char*, const char*> cases[] = {
        {"0", "--mission N takes a mission number of at least 1"},
        {"999", "there is no mission 999 (the table has "},
        {"2147483647", "there is no mission 2147483647"},
    };
    for (const auto& [number, message] : cases) {
        EXPECT_EQ(RunGame({"--headless", "--mission", number, "--frames", "90", "--data-dir", dir + "/D"},
                          dir + "/err.txt"),
                  2)
            << number;
        EXPECT_NE(ReadWhole(dir + "/err.txt").find(message), std::string::npos)
            << ReadWhole(dir + "/err.txt");
    }
}

} // namespace
