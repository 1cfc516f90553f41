#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The whole program, seeded, played from a script on the 576 x 1024 headless window: start, close
// the first tutorial, then work with the three cookies that wait in the box at the top.
const char* const kStart = "20 tap ButtonStart\n"
                           "200 tap ButtonClose\n";

eng::Value Play(const std::string& name, const std::string& moves) {
    std::string dir = FreshFolder(name);
    std::string script = dir + "/play.txt";
    EXPECT_TRUE(WriteWhole(script, kStart + moves));
    std::string report = dir + "/r.json";
    EXPECT_EQ(RunGame({"--headless", "--seed", "3", "--lang", "en", "--script", script, "--data-dir",
                       dir + "/data", "--report", report}),
              0);
    eng::Value r;
    EXPECT_TRUE(ReadReport(report, r));
    return r;
}

bool HasScreen(const eng::Value& nodes, const std::string& path) {
    for (size_t i = 0; i < nodes.Size(); ++i)
        if (nodes[i]["path"].AsString() == path || HasScreen(nodes[i]["children"], path)) return true;
    return false;
}

TEST(PlayFieldRunTest, ACookieHeldOverThePlateNeverCountsAndLetGoItDoes) {
    // The middle box cookie pressed, dragged down out of the box over the plate and held there.
    const std::string drag = "220 down 300 110\n225 move 300 160\n230 move 300 220\n235 move 300 300\n"
                             "240 move 300 380\n245 move 300 450\n";
    struct Case {
        const char* name;
        const char* end;
        int counted;
    };
    for (const Case& c : {Case{"held", "420 quit\n", 0}, Case{"released", "270 up\n420 quit\n", 1}}) {
        eng::Value r = Play(std::string("hold_") + c.name, drag + c.end);
        EXPECT_EQ(r["game"]["total"].AsInt(), c.counted) << c.name;
        EXPECT_EQ(r["game"]["cookies"].AsInt(), c.counted) << c.name;
        EXPECT_EQ(r["game"]["lost"].AsInt(), 0) << c.name;
        EXPECT_EQ(r["game"]["state"].AsString(), "GAME_MAIN") << c.name;
    }
}

TEST(PlayFieldRunTest, ThreeCookiesDroppedBesideThePlateEndTheGameWithTheFinishScreen) {
    eng::Value r =
        Play("lost", "220 down 300 110\n225 move 250 250\n230 move 150 400\n235 move 40 500\n240 up\n"
                     "250 down 150 110\n255 move 100 300\n260 move 40 500\n265 up\n"
                     "275 down 465 110\n280 move 520 300\n285 move 540 500\n290 up\n"
                     "420 quit\n");
    EXPECT_EQ(r["game"]["lost"].AsInt(), 3);
    EXPECT_EQ(r["game"]["total"].AsInt(), 0);
    EXPECT_TRUE(r["game"]["gameOver"].AsBool());
    EXPECT_EQ(r["game"]["state"].AsString(), "RESULT");
    // English screens are the "_eng" variants.
    EXPECT_TRUE(HasScreen(r["ui"], "Resources/Prefabs/InGame/Finish_eng"));
    EXPECT_TRUE(HasScreen(r["ui"], "Resources/Prefabs/InGame/InGame_eng"))
        << "the play field stays under the banner";
}

} // namespace
