/*
 * Runs KelGameService and KelAnalytics against a fake plugin that records each call and gives
 * prepared answers. A sign-in starts with Initialize and Connect, after which OnUpdate polls the
 * plugin for a result and hands the outcome to the callback once. The remaining tests cover which
 * requests are passed on, and what is reported when the plugin is absent or a call fails. Both
 * services keep static state, so the fixture resets them before and after each test.
 */
#include "FakePlugin.h"

#include "framework/services/KelAnalytics.h"
#include "framework/services/KelGameService.h"

#include <gtest/gtest.h>

namespace {

class KelGameServiceTest : public ::testing::Test {
protected:
    // m_fixture is a member, so it exists before this body runs and is destroyed after the
    // destructor's body. Both resets therefore happen while it is in place.
    KelGameServiceTest() {
        KelGameService::ResetClassState();
        KelAnalytics::ResetClassState();
    }
    ~KelGameServiceTest() override {
        KelGameService::ResetClassState();
        KelAnalytics::ResetClassState();
    }
    void Connect() {
        KelGameService::Initialize();
        // Each report appends to m_results, so comparing the whole vector checks the number of
        // reports as well as their value.
        KelGameService::Connect(false, [this](KelGameService::ConnectResults r) { m_results.push_back(r); });
    }
    PluginFixture m_fixture;
    std::vector<KelGameService::ConnectResults> m_results;
};

TEST_F(KelGameServiceTest, PendingSignInEndsWithOneSuccess) {
    FakePlugin& plugin = FakePlugin::Install();
    Connect();
    // The connect request is the first recorded call, so Initialize has sent nothing before it.
    // Its argument is the false given to Connect.
    EXPECT_EQ(plugin.calls[0].method, "KELPlayGameConnect");
    EXPECT_EQ(plugin.calls[0].args, (eng::PluginArgs{false}));
    // An answer of 1 means still waiting: four polls bring no report. Once it turns to 0 the next
    // poll reports success, and the further updates must not report again.
    plugin.answers["KELPlayGameConnectResult"] = int32_t(1);
    for (int frame = 0; frame < 4; ++frame)
        KelGameService::OnUpdate();
    EXPECT_TRUE(m_results.empty());
    EXPECT_TRUE(KelGameService::IsConnecting());
    plugin.answers["KELPlayGameConnectResult"] = int32_t(0);
    for (int frame = 0; frame < 3; ++frame)
        KelGameService::OnUpdate();
    EXPECT_EQ(m_results, (std::vector{KelGameService::ConnectResults::Success}));
    EXPECT_FALSE(KelGameService::IsConnecting());
}

TEST_F(KelGameServiceTest, ConnectResultsMapToSuccessOrFailure) {
    // Zero and 2 both count as success and the negative answers as failure; 1 is missing because
    // it does not end the wait.
    const std::pair<int32_t, KelGameService::ConnectResults> cases[] = {
        {0, KelGameService::ConnectResults::Success},
        {2, KelGameService::ConnectResults::Success},
        {-1, KelGameService::ConnectResults::Failure},
        {-7, KelGameService::ConnectResults::Failure}};
    for (const auto& [answer, expected] : cases) {
        // Without this reset, and the clearing of the results, one case would carry its finished
        // sign-in into the next.
        KelGameService::ResetClassState();
        m_results.clear();
        FakePlugin& plugin = FakePlugin::Install();
        plugin.answers["KELPlayGameConnectResult"] = answer;
        Connect();
        KelGameService::OnUpdate();
        EXPECT_EQ(m_results, (std::vector{expected})) << answer;
    }
}

TEST_F(KelGameServiceTest, WithoutPluginTheFirstPollFails) {
    PluginFixture::NoPlugin();
    Connect();
    // With no plugin the result reads as -1, which is among the failure answers. The first update
    // therefore ends the wait, and the second adds nothing.
    EXPECT_EQ(KelGameService::ConnectResult(), -1);
    KelGameService::OnUpdate();
    KelGameService::OnUpdate();
    EXPECT_EQ(m_results, (std::vector{KelGameService::ConnectResults::Failure}));
    EXPECT_FALSE(KelGameService::IsSignIn());
    KelGameService::OpenLeaderboardsUI("");
    EXPECT_FALSE(KelGameService::LeaderboardsUIBusy());
    EXPECT_FALSE(KelGameService::AchievementUIBusy());
}

TEST_F(KelGameServiceTest, AFailingResultCallEndsTheWaitAsFailure) {
    FakePlugin& plugin = FakePlugin::Install();
    // No answer comes back from a failing call, and it must not be taken for "still waiting", or
    // the sign-in would never end.
    plugin.failing = {"KELPlayGameConnectResult"};
    Connect();
    KelGameService::OnUpdate();
    EXPECT_EQ(m_results, (std::vector{KelGameService::ConnectResults::Failure}));
}

TEST_F(KelGameServiceTest, UnlocksNeedAnIdAndASignInButSubmitsDoNot) {
    FakePlugin& plugin = FakePlugin::Install();
    KelGameService::Initialize();
    plugin.answers["KELPlayGameIsSignIn"] = false;
    KelGameService::AchievementUnlock("ach");
    // The score is 8589934597, too large for 32 bits; cut down to 32 bits it would arrive as 5.
    int64_t score = (int64_t(1) << 33) + 5;
    KelGameService::LeaderboardsSubmit("board", score);
    EXPECT_EQ(plugin.Count("KELPlayGameAchievementUnlock"), 0u);
    ASSERT_EQ(plugin.Count("KELPlayGameLeaderboardsSubmit"), 1u);
    EXPECT_EQ(plugin.calls.back().args, (eng::PluginArgs{std::string("board"), score}));

    plugin.answers["KELPlayGameIsSignIn"] = true;
    // Now signed in, so the empty id alone is what stops this unlock.
    KelGameService::AchievementUnlock("");
    EXPECT_EQ(plugin.Count("KELPlayGameAchievementUnlock"), 0u);
    KelGameService::AchievementUnlock("ach");
    ASSERT_EQ(plugin.Count("KELPlayGameAchievementUnlock"), 1u);
    EXPECT_EQ(plugin.calls.back().args, (eng::PluginArgs{std::string("ach")}));
}

TEST_F(KelGameServiceTest, PagesReportWhatThePluginSays) {
    FakePlugin& plugin = FakePlugin::Install();
    KelGameService::Initialize();
    plugin.answers["KELPlayGameLeaderboardsUIBusy"] = true;
    KelGameService::OpenLeaderboardsUI("");
    EXPECT_TRUE(KelGameService::LeaderboardsUIBusy());
    // An empty board id is passed on as it is, unlike the empty achievement id.
    EXPECT_EQ(plugin.calls[0].args, (eng::PluginArgs{std::string("")}));
    // The prepared answer is still true, so the false below comes from the failure and not from
    // the answer.
    plugin.failing = {"KELPlayGameLeaderboardsUIBusy"};
    EXPECT_FALSE(KelGameService::LeaderboardsUIBusy()); // a failed poll never keeps a button disarmed
}

TEST_F(KelGameServiceTest, AnalyticsTakesTheActivityOnFirstEvent) {
    FakePlugin& plugin = FakePlugin::Install();
    // No set-up call comes first: the event itself is enough, and it is the single call the plugin
    // sees.
    KelAnalytics::TrackEvent("tutorial_end");
    ASSERT_EQ(plugin.calls.size(), 1u);
    EXPECT_EQ(plugin.calls[0].method, "KELTrackEvent");
    EXPECT_EQ(plugin.calls[0].args, (eng::PluginArgs{std::string("tutorial_end")}));
}

} // namespace
