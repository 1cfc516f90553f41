/*
 * Checks that calls from game code reach the native plug-in unchanged, and that a caller gets its
 * own fallback when they cannot. Each test sets the plug-in state through the fake, takes a handle
 * from KelNativePlugin and calls methods by name on it. The fake records the calls it receives and
 * returns prepared answers, so both directions can be compared. A null handle is a valid value
 * here: it can be called and answers with fallbacks.
 */
#include "FakePlugin.h"

#include "framework/services/KelNativePlugin.h"

#include <gtest/gtest.h>

namespace {

class KelNativePluginTest : public ::testing::Test {
protected:
    // No test names this member. It matters through its lifetime, as it is built before each test
    // body and destroyed after it.
    PluginFixture m_fixture;
};

TEST_F(KelNativePluginTest, WithoutPluginEveryCallGivesItsFallback) {
    PluginFixture::NoPlugin();
    EXPECT_FALSE(KelNativePlugin::IsAvailable());
    KelNativeObject act = KelNativePlugin::CurrentActivity();
    EXPECT_TRUE(act.IsNull());
    EXPECT_TRUE(KelNativePlugin::NewSystemBridge().IsNull());
    EXPECT_FALSE(act.Call("KELAdBannerShow"));
    // The fallback is true here, so a plain false for "no plug-in" would not pass.
    EXPECT_TRUE(act.CallBool("KELAdMobVideoAdBusy", true));
    EXPECT_EQ(act.CallInt("KELPlayGameConnectResult", -1), -1);
    EXPECT_EQ(act.CallLong("Anything", 77), 77);
    EXPECT_EQ(act.CallString("GetLocalDataPath", "fallback"), "fallback");
    EXPECT_FALSE(KelNativePlugin::CallStatic("a.B", "Go"));
    EXPECT_EQ(KelNativePlugin::CallStaticInt("a.B", "Count", 5), 5);
    EXPECT_FALSE(KelNativePlugin::OpenURL("https://example.com"));
}

TEST_F(KelNativePluginTest, ArgumentsReachThePluginWithTheirTypes) {
    FakePlugin& plugin = FakePlugin::Install();
    KelNativeObject act = KelNativePlugin::CurrentActivity();
    ASSERT_FALSE(act.IsNull());
    // 2^40 does not fit in 32 bits, so an argument cut down to int32_t on the way would show.
    int64_t big = int64_t(1) << 40;
    EXPECT_TRUE(act.Call("M", {std::string("id"), true, 7, big, "text"}));
    ASSERT_EQ(plugin.calls.size(), 1u);
    const eng::PluginArgs& args = plugin.calls[0].args;
    ASSERT_EQ(args.size(), 5u);
    // std::get by type throws when the variant holds another alternative, so these lines check the
    // type as well as the value.
    EXPECT_EQ(std::get<std::string>(args[0]), "id");
    EXPECT_EQ(std::get<bool>(args[1]), true);
    EXPECT_EQ(std::get<int32_t>(args[2]), 7);
    EXPECT_EQ(std::get<int64_t>(args[3]), big);
    EXPECT_EQ(std::get<std::string>(args[4]), "text");
    EXPECT_EQ(plugin.calls[0].object, FakePlugin::kActivity);
}

TEST_F(KelNativePluginTest, FailedOrMistypedResultsGiveTheFallback) {
    FakePlugin& plugin = FakePlugin::Install();
    KelNativeObject act = KelNativePlugin::CurrentActivity();
    plugin.failing = {"Broken"};
    plugin.answers["Int"] = int32_t(4);
    plugin.answers["Long"] = int64_t(1) << 40;
    plugin.answers["Bool"] = true;
    plugin.answers["Text"] = std::string("path");

    EXPECT_FALSE(act.Call("Broken"));
    EXPECT_TRUE(act.CallBool("Broken", true));
    EXPECT_EQ(act.CallInt("Broken", -1), -1);
    EXPECT_EQ(act.CallString("Broken", ""), "");

    EXPECT_EQ(act.CallInt("Int", -1), 4);
    EXPECT_EQ(act.CallLong("Int", -1), 4);  // an int widens
    EXPECT_EQ(act.CallInt("Long", -1), -1); // a 64-bit value that does not fit does not narrow
    EXPECT_EQ(act.CallLong("Long", -1), int64_t(1) << 40);
    EXPECT_EQ(act.CallInt("Bool", -1), -1);   // a bool is not an int
    EXPECT_FALSE(act.CallBool("Int", false)); // nor an int a bool
    EXPECT_EQ(act.CallString("Int", "none"), "none");
    EXPECT_EQ(act.CallString("Text", ""), "path");
    EXPECT_EQ(act.CallInt("Nothing", 9), 9); // a method without result
}

TEST_F(KelNativePluginTest, ObjectsThatCannotBeMadeAreNull) {
    FakePlugin& plugin = FakePlugin::Install();
    plugin.canMakeObjects = false;
    plugin.hasActivity = false;
    EXPECT_TRUE(KelNativePlugin::NewSystemBridge().IsNull());
    EXPECT_TRUE(KelNativePlugin::CurrentActivity().IsNull());
    EXPECT_EQ(KelNativePlugin::CurrentActivity().CallString("GetLocalDataPath", ""), "");
    EXPECT_TRUE(plugin.calls.empty()); // a null handle never reaches the plug-in
}

} // namespace
