#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const char* const kGenerations[] = {"CK00SDT0.BIN", "CK00SDT1.BIN", "CK00SDT2.BIN", "CK00SDT3.BIN"};

struct Played {
    int total = 0, best = 0, bestScore = 0;
};

Played Sum(const eng::Value& games) {
    Played p;
    for (const eng::Value& g : games.Items()) {
        p.total += g["total"].AsInt();
        p.best = std::max(p.best, g["total"].AsInt());
        p.bestScore = std::max(p.bestScore, g["score"].AsInt());
    }
    return p;
}

// One autoplayed run per fixture, shared by its tests: the built-in player's games are the slow part.
// CTest runs every test in a process of its own, so each fixture plays only what its tests need. Each
// game is bounded by the player's cookie budget, so any seed gives games of about the same length.
constexpr int kCookieBudget = 12;

template <int Games, int Seed> class AutoplayRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = FreshFolder("autoplay" + std::to_string(Games));
        s_status = RunGame({"--headless", "--autoplay=" + std::to_string(Games),
                            "--autoplay-cookies=" + std::to_string(kCookieBudget), "--seed",
                            std::to_string(Seed), "--data-dir", s_dir + "/D", "--report", s_dir + "/r.json",
                            "--screenshot", s_dir + "/s.png"});
        ReadReport(s_dir + "/r.json", s_report);
    }
    static inline std::string s_dir;
    static inline int s_status = -1;
    static inline eng::Value s_report;
};

using AutoplayTest = AutoplayRun<3, 1>;
using AutoplayRecordTest = AutoplayRun<1, 2>;
// Seed 4 scores 170, 130, 130, 130: the second game is no record and still has a result screen.
using AutoplayRankingTest = AutoplayRun<4, 4>;

TEST_F(AutoplayTest, ThreeGamesEndByThemselvesAndFillTheRecord) {
    ASSERT_EQ(s_status, 0);
    const eng::Value& games = s_report["autoplay"]["games"];
    ASSERT_EQ(games.Size(), 3u);
    for (const eng::Value& g : games.Items()) {
        EXPECT_EQ(g["mode"].AsString(), "endless");
        // The game ends at its third lost cookie; one falling in the same step or later is not lost.
        EXPECT_EQ(g["lost"].AsInt(), 3);
        EXPECT_GE(g["total"].AsInt(), 0);
    }
    // The last game's HUD shows the count the game ended with.
    EXPECT_EQ(s_report["game"]["lost"].AsInt(), 3);
    std::string hudLost;
    for (const auto& [screen, objects] : s_report["screen"].Members())
        for (const eng::Value& o : objects.Items())
            if (o["path"].AsString().ends_with("TextLostCount")) hudLost = o["text"].AsString();
    EXPECT_EQ(hudLost, "3");
    Played p = Sum(games);
    const eng::Value& record = s_report["record"];
    EXPECT_EQ(record["acttck"].AsInt(), p.total);
    EXPECT_EQ(record["acmxck"].AsInt(), p.best);
    EXPECT_EQ(record["acmxsc"].AsInt(), p.bestScore);
    for (const char* key : {"ttot1", "ttot2", "ttot3"})
        EXPECT_EQ(record[key].AsInt(), 1) << key;
    for (const char* f : kGenerations)
        EXPECT_TRUE(fs::exists(s_dir + "/D/" + f)) << f;
    EXPECT_FALSE(ReadWhole(s_dir + "/s.png").empty());
}

TEST_F(AutoplayTest, TheRecordsChartHistoryHoldsEachGame) {
    ASSERT_EQ(s_status, 0);
    const eng::Value& games = s_report["autoplay"]["games"];
    const eng::Value& record = s_report["record"];
    ASSERT_EQ(record["hsn"].AsInt(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(record["hss" + std::to_string(i)].AsInt(), games[static_cast<size_t>(i)]["score"].AsInt())
            << i;
        EXPECT_EQ(record["hsc" + std::to_string(i)].AsInt(), games[static_cast<size_t>(i)]["total"].AsInt())
            << i;
    }
}

// The desktop's ranking page lists the best games, so every game that reached its result screen
// (all but the last, which ends the run) hands its score in, not only a new best.
TEST_F(AutoplayRankingTest, EveryGamesScoreReachesTheRankingList) {
    ASSERT_EQ(s_status, 0);
    std::ifstream in(s_dir + "/D/gameservice.json");
    ASSERT_TRUE(in) << "no game service file";
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    eng::Value service;
    std::string error;
    ASSERT_TRUE(eng::Value::Parse(text, service, error)) << error;
    std::vector<int> listed;
    for (const auto& [board, scores] : service["scores"].Members())
        for (const eng::Value& s : scores.Items())
            listed.push_back(s["score"].AsInt());
    const eng::Value& games = s_report["autoplay"]["games"];
    ASSERT_EQ(games.Size(), 4u);
    int best = 0;
    bool lowerSeen = false;
    for (size_t i = 0; i + 1 < games.Size(); ++i) {
        const int score = games[i]["score"].AsInt();
        lowerSeen = lowerSeen || (score > 0 && score < best);
        best = std::max(best, score);
        if (score <= 0) continue;
        EXPECT_NE(std::find(listed.begin(), listed.end(), score), listed.end()) << score << " is not listed";
    }
    EXPECT_TRUE(lowerSeen) << "the run should hold a game below the best, or it shows nothing";
}

// Deep sleep only takes hold of piles of hundreds of cookies: seeded games play exactly as without it.
TEST(AutoplayDeepSleepTest, SeededGamesGiveTheSameReportsWithoutDeepSleep) {
    std::string dir = FreshFolder("deepsleep");
    // The kept replay files are named after their folder and the time of day; all else must match.
    auto played = [](const std::string& file) {
        eng::Value r;
        if (!ReadReport(file, r)) return std::string();
        eng::Value out = eng::Value::MakeObject();
        for (const auto& [key, value] : r.Members())
            if (key != "replay") out.Set(key, value);
        return out.Dump(2);
    };
    std::string reports[2];
    for (int run = 0; run < 2; ++run) {
        const std::string n = std::to_string(run);
        std::vector<std::string> args = {"--headless", "--autoplay=2", "--seed",   "8",
                                         "--data-dir", dir + "/D" + n, "--report", dir + "/r" + n + ".json"};
        if (run == 1) args.push_back("--no-deep-sleep");
        ASSERT_EQ(RunGame(args), 0);
        reports[run] = played(dir + "/r" + n + ".json");
    }
    EXPECT_FALSE(reports[0].empty());
    EXPECT_EQ(reports[0], reports[1]);
}

// A pile of hundreds, as a long game stands: a seeded game played on it, with or without deep sleep.
eng::Value PlayOnAPile(const std::string& name, int pile, bool deepSleep) {
    const std::string dir = FreshFolder(name);
    std::vector<std::string> args = {"--headless", "--autoplay=1",       "--autoplay-cookies=1",
                                     "--pile",     std::to_string(pile), "--seed",
                                     "1",          "--data-dir",         dir + "/D",
                                     "--report",   dir + "/r.json"};
    if (!deepSleep) args.push_back("--no-deep-sleep");
    eng::Value r;
    if (RunGame(args) != 0 || !ReadReport(dir + "/r.json", r)) ADD_FAILURE() << name << ": the run failed";
    return r;
}

constexpr int kPile = 350; // the smallest piles deep sleep takes hold of are of 300

// Deep sleep takes hold of the buried part of the pile; the game still counts every cookie on it
// and ends by its losses.
TEST(AutoplayDeepSleepTest, APileOfHundredsIsHeldAndTheGameStillCountsIt) {
    const eng::Value r = PlayOnAPile("deepsleep-pile", kPile, true);
    const eng::Value& games = r["autoplay"]["games"];
    ASSERT_EQ(games.Size(), 1u);
    const eng::Value& g = games[size_t{0}];
    EXPECT_GT(g["mostHeld"].AsInt(), kPile / 2) << "deep sleep never held the pile";
    EXPECT_GE(g["total"].AsInt(), kPile) << "held cookies dropped out of the count";
    EXPECT_EQ(g["lost"].AsInt(), 3);
    EXPECT_EQ(g["checkPointLevel"].AsInt(), 0);
    EXPECT_EQ(r["log"]["errors"].AsInt(), 0);
}

// Holding the buried part changes nothing the player sees of the game's end.
TEST(AutoplayDeepSleepSoakTest, APileGameEndsAsItDoesWithoutDeepSleep) {
    const eng::Value on = PlayOnAPile("deepsleep-pile-on", kPile, true)["autoplay"]["games"];
    const eng::Value off = PlayOnAPile("deepsleep-pile-off", kPile, false)["autoplay"]["games"];
    ASSERT_EQ(on.Size(), 1u);
    ASSERT_EQ(off.Size(), 1u);
    EXPECT_GT(on[size_t{0}]["mostHeld"].AsInt(), 0);
    EXPECT_EQ(off[size_t{0}]["mostHeld"].AsInt(), 0);
    for (const char* key : {"total", "score", "lost"})
        EXPECT_EQ(on[size_t{0}][key].AsInt(), off[size_t{0}][key].AsInt()) << key;
}

TEST_F(AutoplayRecordTest, RecordsSurviveARestartAndANewestSaveThatIsCorrupt) {
    ASSERT_EQ(s_status, 0);
    const eng::Value& before = s_report["record"];
    // A plain restart: nothing played, the record is read back as it was.
    std::string again = s_dir + "/again.json";
    ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", s_dir + "/D", "--report", again}), 0);
    eng::Value r;
    ASSERT_TRUE(ReadReport(again, r));
    for (const char* key : {"acttck", "acmxck", "acmxsc", "ttot1", "ttot2", "ttot3"})
        EXPECT_EQ(r["record"][key].AsInt(), before[key].AsInt()) << key;

    // The newest generation is damaged: the one before it still holds the game totals, which the
    // end of the last game saved twice.
    fs::path newest;
    for (const char* f : kGenerations) {
        fs::path p = fs::path(s_dir) / "D" / f;
        if (newest.empty() || fs::last_write_time(p) > fs::last_write_time(newest)) newest = p;
    }
    std::string bytes = ReadWhole(newest.string());
    ASSERT_GT(bytes.size(), 16u);
    for (size_t i = 8; i < bytes.size(); i += 3)
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
    ASSERT_TRUE(WriteWhole(newest.string(), bytes));
    std::string fallback = s_dir + "/fallback.json";
    ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", s_dir + "/D", "--report", fallback}), 0);
    ASSERT_TRUE(ReadReport(fallback, r));
    for (const char* key : {"acttck", "acmxck", "ttot1", "ttot2", "ttot3"})
        EXPECT_EQ(r["record"][key].AsInt(), before[key].AsInt()) << key;
}

} // namespace
