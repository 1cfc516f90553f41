#include "GameRun.h"

#include <gtest/gtest.h>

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
    "10 tap ButtonStart\n61 tap ButtonClose\n120 tap ButtonClose\n"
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

} // namespace
