#include "GameRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

const std::string kPrefabs = "Resources/Prefabs/";

// The screens the report shows, by node path (the canvases themselves left out).
std::set<std::string> Screens(const eng::Value& report) {
    std::set<std::string> out;
    for (const auto& [path, objects] : report["screen"].Members())
        if (path.rfind(kPrefabs, 0) == 0) out.insert(path.substr(kPrefabs.size()));
    return out;
}

std::string Joined(const std::set<std::string>& s) {
    std::string out;
    for (const std::string& e : s)
        out += (out.empty() ? "" : ", ") + e;
    return out;
}

// Cookies of the first sets let go beside the plate: the third one lost ends an endless game.
const char* const kLoseEndless =
    "10 tap ButtonStart\n61 tap ButtonClose\n"
    "200 down 275 110\n205 move 250 250\n210 move 120 400\n215 move 30 430\n225 up\n"
    "430 down 275 110\n435 move 250 250\n440 move 120 400\n445 move 30 430\n455 up\n"
    "650 down 140 110\n655 move 120 250\n660 move 60 400\n665 move 30 430\n675 up\n"
    "850 down 420 110\n855 move 300 250\n860 move 120 400\n865 move 30 430\n875 up\n";

// After an endless game, RESULT and TITLE: the next game, endless or a mission, shows nothing
// of the last one, and the title it passed through is the title of a fresh start.
TEST(JourneyRunTest, ANewGameAfterTheResultScreenShowsNothingOfTheLastOne) {
    struct Case {
        const char* name;
        const char* next;            // taps from the title into the next game
        std::set<std::string> shown; // the screens of the next game (a second game shows the next tutorial)
    } cases[] = {
        {"mission",
         "1810 tap ButtonMission\n1850 tap Button1_on\n",
         {"InGame/InGame_eng", "Mission/MissionHud_eng"}},
        {"endless", "1810 tap ButtonStart\n", {"InGame/InGame_eng", "Ingame/Tutorial2_eng"}},
    };
    for (const Case& c : cases) {
        const std::string dir = FreshFolder(std::string("journey_stale_") + c.name);
        const std::string script = "9 report " + dir + "/title0.json\n" + kLoseEndless +
                                   "1000 tap ButtonToResult\n1300 tap ButtonTitle\n1800 report " + dir +
                                   "/title1.json\n" + c.next + "2100 quit\n";
        ASSERT_TRUE(WriteWhole(dir + "/s.txt", script));
        ASSERT_EQ(RunGame({"--headless", "--seed", "2", "--lang", "en", "--data-dir", dir + "/D", "--script",
                           dir + "/s.txt", "--report", dir + "/end.json"}),
                  0);
        eng::Value title0, title1, end;
        ASSERT_TRUE(ReadReport(dir + "/title0.json", title0));
        ASSERT_TRUE(ReadReport(dir + "/title1.json", title1));
        ASSERT_TRUE(ReadReport(dir + "/end.json", end));
        EXPECT_EQ(Screens(title1), Screens(title0)) << c.name;
        EXPECT_EQ(title1["objects"].AsInt(), title0["objects"].AsInt()) << c.name << ": objects left over";
        EXPECT_EQ(Screens(end), c.shown) << c.name << ": " << Joined(Screens(end));
        EXPECT_EQ(end["game"]["state"].AsString(), "GAME_MAIN") << c.name;
        EXPECT_EQ(end["record"]["hsn"].AsInt(), 1) << c.name << ": the lost game's history entry";
    }
}

// A mouse-only player closes the leaderboard card: a press and a release at the centre of the
// close button that the report lists.
TEST(JourneyRunTest, TheLeaderboardCardClosesWithAClickOnItsCloseButton) {
    const std::string dir = FreshFolder("journey_card");
    ASSERT_TRUE(WriteWhole(dir + "/open.txt", "40 tap LeaderboardsButton\n100 quit\n"));
    ASSERT_EQ(RunGame({"--headless", "--seed", "1", "--lang", "en", "--data-dir", dir + "/D", "--script",
                       dir + "/open.txt", "--report", dir + "/open.json"}),
              0);
    eng::Value open;
    ASSERT_TRUE(ReadReport(dir + "/open.json", open));
    ASSERT_EQ(open["desktopScreens"]["open"].AsString(), "leaderboard");
    const eng::Value* close = nullptr;
    for (const eng::Value& b : open["desktopScreens"]["buttons"].Items())
        if (b["name"].AsString().find("Close") != std::string::npos) close = &b;
    ASSERT_NE(close, nullptr);
    const int x = static_cast<int>((*close)["x"].AsNumber() + (*close)["w"].AsNumber() / 2);
    const int y = static_cast<int>((*close)["y"].AsNumber() + (*close)["h"].AsNumber() / 2);
    const std::string at = std::to_string(x) + " " + std::to_string(y);

    ASSERT_TRUE(WriteWhole(dir + "/close.txt", "40 tap LeaderboardsButton\n100 down " + at + "\n104 up " +
                                                   at + "\n110 report " + dir + "/closed.json\n" +
                                                   "140 tap ButtonStart\n200 quit\n"));
    ASSERT_EQ(RunGame({"--headless", "--seed", "1", "--lang", "en", "--data-dir", dir + "/D", "--script",
                       dir + "/close.txt", "--report", dir + "/end.json"}),
              0);
    eng::Value closed, end;
    ASSERT_TRUE(ReadReport(dir + "/closed.json", closed));
    ASSERT_TRUE(ReadReport(dir + "/end.json", end));
    EXPECT_EQ(closed["desktopScreens"]["open"].AsString(), "none");
    EXPECT_TRUE(closed["desktopScreens"]["buttons"].Items().empty());
    EXPECT_EQ(end["game"]["state"].AsString(), "GAME_MAIN") << "the title answers again after the card";
}

// One step of a journey: its input, with frames counted from the step's start, and what the
// report shows once it has played.
struct Step {
    const char* name;
    std::vector<std::string> events; // "FRAME rest of the line", FRAME from the step's start
    int length;                      // frames from the step's start to its report
    std::set<std::string> screens;   // exactly the screens on show then
    bool atTitle = false;            // the live objects are as many as at the first title
    const char* card = "none";       // the desktop card open then
};

// A cookie pressed in the box at (x, y), carried to (toX, toY) and let go.
std::vector<std::string> Drop(int at, int x, int y, int toX, int toY) {
    const auto p = [](int a, int b) { return std::to_string(a) + " " + std::to_string(b); };
    return {std::to_string(at) + " down " + p(x, y), std::to_string(at + 5) + " move " + p(x, 200),
            std::to_string(at + 10) + " move " + p((x + toX) / 2, (200 + toY) / 2),
            std::to_string(at + 15) + " move " + p(toX, toY), std::to_string(at + 25) + " up"};
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (auto& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// The whole journey as a player lives it, in one run: endless games left every way, missions won
// and lost, every menu page left by its button and by the back key. After each step the report
// shows exactly the screens of that step, and at the title as many live objects as at the first.
TEST(JourneyRunTest, TheLongWayRoundLeavesNothingBehind) {
    const std::string title = "Title/Title_eng", play = "InGame/InGame_eng", hud = "Mission/MissionHud_eng";
    const std::string list = "Title/Mission_eng", pause = "InGame/Pause_eng";
    // Mission 1's flat cookies, each pressed at its middle where this seeded run puts it in the box,
    // stacked in the middle of the plate and let go just above the pile.
    std::vector<std::string> win;
    const int boxX[] = {288, 420, 175, 288, 383}, boxY[] = {115, 115, 135, 115, 115};
    for (int i = 0; i < 5; ++i) {
        auto drop = Drop(150 * i, boxX[i], boxY[i], 288, 780 - 70 * i);
        win.insert(win.end(), drop.begin(), drop.end());
    }
    const std::vector<Step> steps = {
        {"first title", {}, 1, {title}, true},
        {"endless lost",
         Join({{"0 tap ButtonStart", "50 tap ButtonClose"},
               {"190 down 275 110", "195 move 250 250", "200 move 120 400", "205 move 30 430", "215 up"},
               {"420 down 275 110", "425 move 250 250", "430 move 120 400", "435 move 30 430", "445 up"},
               {"640 down 140 110", "645 move 120 250", "650 move 60 400", "655 move 30 430", "665 up"},
               {"840 down 420 110", "845 move 300 250", "850 move 120 400", "855 move 30 430", "865 up"}}),
         1000,
         {play, "InGame/Finish_eng"}},
        {"result", {"0 tap ButtonToResult"}, 300, {play, "InGame/Finish_eng", "Result/Result_eng"}},
        {"title after the result", {"0 tap ButtonTitle"}, 480, {title}, true},
        {"endless again", {"0 tap ButtonStart"}, 150, {play, "Ingame/Tutorial2_eng"}},
        {"its tutorial closed by the back key", {"0 key back"}, 60, {play}},
        {"pause by the back key", {"0 key back"}, 30, {play, pause}},
        {"retry", {"0 tap ButtonPauseRetry"}, 60, {play}},
        {"pause by its button", {"0 tap ButtonPause"}, 30, {play, pause}},
        {"resume by the back key", {"0 key back"}, 30, {play}},
        {"pause again", {"0 key back"}, 30, {play, pause}},
        {"title from the pause", {"0 tap ButtonPauseTitle"}, 90, {title}, true},
        {"the mission list", {"0 tap ButtonMission"}, 60, {list}},
        {"mission 1", {"0 tap Button1_on"}, 100, {play, hud}},
        {"mission 1 won", win, 1500, {play, hud, "Mission/Finish_win_eng"}},
        {"back to the list, past the won mission's interstitial", {"0 tap ButtonToResult"}, 420, {list}},
        {"mission 2", {"0 tap Button2_on"}, 100, {play, hud}},
        {"mission 2 lost", Drop(0, 288, 115, 30, 430), 400, {play, hud, "Mission/Finish_lose_eng"}},
        {"retry", {"0 tap ButtonRetry"}, 100, {play, hud}},
        {"lost again", Drop(0, 288, 115, 30, 430), 400, {play, hud, "Mission/Finish_lose_eng"}},
        {"to the list by the back key", {"0 key back"}, 60, {list}},
        {"title by the back key", {"0 key back"}, 60, {title}, true},
    };
    std::vector<Step> pages = steps;
    for (const auto& [button, page] :
         std::vector<std::pair<std::string, std::string>>{{"ButtonRecord", "Title/Record_eng"},
                                                          {"ButtonTrophy", "Title/Challenge_eng"},
                                                          {"ButtonSetting", "Title/Setting_eng"},
                                                          {"ButtonOther", "Title/Other_eng"},
                                                          {"ButtonMission", list}}) {
        pages.push_back({"opened", {"0 tap " + button}, 60, {page}});
        pages.push_back({"left by its button", {"0 tap ButtonBack"}, 60, {title}, true});
        pages.push_back({"opened", {"0 tap " + button}, 60, {page}});
        pages.push_back({"left by the back key", {"0 key back"}, 60, {title}, true});
    }
    pages.push_back({"trophies of missions",
                     {"0 tap ButtonTrophy", "60 tap TabMission"},
                     120,
                     {"Title/ChallengeMission_eng"}});
    pages.push_back({"left by the back key", {"0 key back"}, 60, {title}, true});
    pages.push_back({"the quit card", {"0 key back"}, 30, {title}, true, "quit"});
    pages.push_back({"stayed by the back key", {"0 key back"}, 30, {title}, true});
    pages.push_back({"the quit card again", {"0 key back"}, 30, {title}, true, "quit"});

    const std::string dir = FreshFolder("journey");
    std::string script;
    long at = 10;
    for (size_t i = 0; i < pages.size(); ++i) {
        for (const std::string& e : pages[i].events) {
            const size_t space = e.find(' ');
            script += std::to_string(at + std::stol(e.substr(0, space))) + e.substr(space) + "\n";
        }
        at += pages[i].length;
        script += std::to_string(at) + " report " + dir + "/step" + std::to_string(i) + ".json\n";
        ++at;
    }
    // The quit card's quit button ends the program, as a normal end.
    script += std::to_string(at) + " down 193 590\n" + std::to_string(at + 4) + " up 193 590\n" +
              std::to_string(at + 200) + " report " + dir + "/late.json\n";
    ASSERT_TRUE(WriteWhole(dir + "/s.txt", script));
    ASSERT_EQ(RunGame({"--headless", "--seed", "2", "--lang", "en", "--data-dir", dir + "/D", "--script",
                       dir + "/s.txt", "--report", dir + "/end.json"},
                      dir + "/err.txt"),
              0);
    EXPECT_EQ(ReadWhole(dir + "/err.txt").find("no object"), std::string::npos) << "a tap found nothing";

    int baseline = -1;
    for (size_t i = 0; i < pages.size(); ++i) {
        const Step& step = pages[i];
        eng::Value r;
        ASSERT_TRUE(ReadReport(dir + "/step" + std::to_string(i) + ".json", r)) << i << " " << step.name;
        const std::string where = std::to_string(i) + " " + step.name;
        EXPECT_EQ(Screens(r), step.screens) << where << ": " << Joined(Screens(r));
        EXPECT_EQ(r["desktopScreens"]["open"].AsString(), step.card) << where;
        if (!step.atTitle) continue;
        if (baseline < 0) baseline = r["objects"].AsInt();
        EXPECT_EQ(r["objects"].AsInt(), baseline) << where << ": objects left over";
    }
    eng::Value end;
    ASSERT_TRUE(ReadReport(dir + "/end.json", end));
    EXPECT_FALSE(std::filesystem::exists(dir + "/late.json")) << "the quit button did not end the program";
    EXPECT_EQ(end["log"]["errors"].AsInt(), 0);
    EXPECT_EQ(end["record"]["ssmi1"].AsInt(), 1) << "mission 1 was won";
    EXPECT_TRUE(end["record"]["ssmi2"].IsNull());
    EXPECT_EQ(end["record"]["hsn"].AsInt(), 3) << "every endless game is in the history";
}

} // namespace
