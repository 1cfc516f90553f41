#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

const std::string kFrameLoopData = COOKIE_TEST_DATA "/frame_loop";

// Object members in key order, so reports compare whatever order their writer used.
eng::Value SortedKeys(const eng::Value& v) {
    if (v.IsArray()) {
        eng::Value out = eng::Value::MakeArray();
        for (const auto& item : v.Items())
            out.Push(SortedKeys(item));
        return out;
    }
    if (!v.IsObject()) return v;
    eng::Value::Object members;
    for (const auto& [key, member] : v.Members())
        members.emplace_back(key, SortedKeys(member));
    std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return eng::Value(std::move(members));
}

// A seeded, scripted game played frame by frame must end exactly as the committed report says:
// the frame count, the boot, the game's counts and score, and a clean log. When a change to the
// game's rules or content moves these on purpose, run the test with COOKIE_REFRESH_REPORT=1 to
// rewrite the committed report, and check the difference before committing it.
TEST(FrameLoopTest, SeededScriptedRunMatchesTheCommittedReport) {
    std::string dir = FreshFolder("frameloop");
    std::string report = dir + "/r.json";
    ASSERT_EQ(RunGame({"--headless", "--seed", "7", "--script", kFrameLoopData + "/play.txt", "--data-dir",
                       dir + "/data", "--report", report}),
              0);
    eng::Value got, want;
    ASSERT_TRUE(ReadReport(report, got));
    const std::string committed = kFrameLoopData + "/report.json";
    if (std::getenv("COOKIE_REFRESH_REPORT")) {
        eng::Value fresh = eng::Value::MakeObject();
        for (const char* key : {"frames", "boot", "game", "log"})
            fresh.Set(key, got[key]);
        ASSERT_TRUE(WriteWhole(committed, SortedKeys(fresh).Dump(2) + "\n"));
    }
    ASSERT_TRUE(ReadReport(committed, want));
    for (const auto& [key, expected] : want.Members())
        EXPECT_EQ(SortedKeys(got[key]).Dump(), SortedKeys(expected).Dump()) << "report section " << key;
}

} // namespace
