#include "GameRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The seeded monkey plays headless for `frames` frames; its report section.
eng::Value Monkey(int seed, int frames) {
    const std::string dir = FreshFolder("monkey" + std::to_string(seed));
    EXPECT_EQ(
        RunGame({"--headless", "--monkey", "--seed", std::to_string(seed), "--frames", std::to_string(frames),
                 "--lang", seed % 2 ? "en" : "ja", "--data-dir", dir + "/D", "--report", dir + "/r.json"},
                dir + "/err.txt"),
        0)
        << ReadWhole(dir + "/err.txt");
    eng::Value r;
    EXPECT_TRUE(ReadReport(dir + "/r.json", r)) << seed;
    EXPECT_EQ(r["log"]["errors"].AsInt(), 0) << "seed " << seed;
    return r["monkey"];
}

std::string Faults(const eng::Value& monkey) {
    std::string out;
    for (const eng::Value& f : monkey["faults"].Items())
        out += "\n  " + f.AsString();
    return out;
}

// Random taps on the buttons on show, random drags and back keys, in English and in Japanese: no
// screen outlives its place in the UI tree, every return to the title finds the objects of the
// first, and every button tapped answers.
TEST(MonkeyRunTest, RandomPlayOnSeveralSeedsLeavesNothingBehindAndEveryButtonAnswers) {
    for (int seed : {1, 2, 3, 4}) {
        const eng::Value m = Monkey(seed, 4000);
        EXPECT_EQ(m["faultCount"].AsInt(-1), 0) << "seed " << seed << Faults(m);
        EXPECT_GT(m["taps"].AsInt(), 20) << "seed " << seed << ": the monkey hardly played";
        EXPECT_GT(m["drags"].AsInt(), 10) << "seed " << seed;
        EXPECT_GE(m["games"].AsInt(), 1) << "seed " << seed << ": it never played a game";
        EXPECT_GE(m["titles"].AsInt(), 2) << "seed " << seed << ": it came back to the title";
    }
}

// The long form: many seeds, many frames (ctest -L soak).
TEST(MonkeyRunTest, RandomPlaySoak) {
    for (int seed = 1; seed <= 20; ++seed) {
        const eng::Value m = Monkey(seed, 20000);
        EXPECT_EQ(m["faultCount"].AsInt(-1), 0) << "seed " << seed << Faults(m);
    }
}

} // namespace
