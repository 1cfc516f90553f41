#include "GameRun.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// The screens under tests/data/ui_flow, booted by their own boot scene: a first screen whose
// button posts "FlowNext" and changes to the second; the second starts its intro on that message,
// pauses it half way until its continue button, and adds a third screen when the intro ends.
const std::string kFlowAssets = COOKIE_TEST_DATA "/ui_flow";

// The node paths of the report's UI tree, depth first, one "/"-joined chain per node.
void Collect(const eng::Value& list, const std::string& prefix, std::vector<std::string>& out) {
    if (!list.IsArray()) return;
    for (const eng::Value& node : list.Items()) {
        std::string chain = prefix + "[" + node["path"].AsString() + "]";
        out.push_back(chain);
        Collect(node["children"], chain, out);
    }
}

std::vector<std::string> RunFlow(const std::string& name, const std::string& script) {
    std::string dir = FreshFolder(name);
    std::string scriptFile = dir + "/play.txt";
    std::string report = dir + "/r.json";
    EXPECT_TRUE(WriteWhole(scriptFile, script));
    EXPECT_EQ(RunGame({"--headless", "--seed", "1", "--assets", kFlowAssets, "--data-dir", dir + "/data",
                       "--script", scriptFile, "--report", report}),
              0);
    eng::Value r;
    EXPECT_TRUE(ReadReport(report, r));
    EXPECT_EQ(r["log"]["errors"].AsInt(), 0);
    std::vector<std::string> paths;
    Collect(r["ui"], "", paths);
    return paths;
}

const std::string kFirst = "[FlowStart][Resources/Prefabs/Flow/First]";
const std::string kSecond = "[FlowStart][Resources/Prefabs/Flow/Second]";
const std::string kThird = kSecond + "[Resources/Prefabs/Flow/Third]";

bool Has(const std::vector<std::string>& paths, const std::string& p) {
    return std::find(paths.begin(), paths.end(), p) != paths.end();
}

TEST(UIFlowTest, FirstScreenWaitsForItsButton) {
    std::vector<std::string> paths = RunFlow("flow_idle", "120 quit\n");
    EXPECT_TRUE(Has(paths, kFirst));
    EXPECT_FALSE(Has(paths, kSecond));
}

TEST(UIFlowTest, ButtonChangesScreenAndIntroPausesUntilContinue) {
    std::vector<std::string> paths = RunFlow("flow_paused", "60 tap ButtonNext\n400 quit\n");
    EXPECT_FALSE(Has(paths, kFirst));
    EXPECT_TRUE(Has(paths, kSecond));
    // Paused half way: the intro has not ended, so nothing was added on its finish.
    EXPECT_FALSE(Has(paths, kThird));
}

TEST(UIFlowTest, ContinueLetsTheIntroFinishAndAddTheThirdScreen) {
    std::vector<std::string> paths =
        RunFlow("flow_done", "60 tap ButtonNext\n300 tap ButtonContinue\n500 quit\n");
    EXPECT_TRUE(Has(paths, kSecond));
    EXPECT_TRUE(Has(paths, kThird));
}

} // namespace
