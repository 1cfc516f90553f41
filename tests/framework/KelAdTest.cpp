/*
 * Drives the static KelAd interface against a fake plug-in that records each call and returns
 * prepared answers. A test installs the fake, sets ids, calls Initialize and then compares the
 * recorded method names and arguments, so many checks depend on the exact call order of set-up.
 * The ad state belongs to the class, not to an object, so it has to be reset between tests. Other
 * tests cover the states in which ads are off: before set-up, after a failed set-up, and with no
 * plug-in at all.
 */
#include "FakePlugin.h"

#include "engine/core/Engine.h"
#include "framework/core/KelSystem.h"
#include "framework/services/KelAd.h"

#include <gtest/gtest.h>

namespace {

// The base resets KelAd on both sides of a test, so ids or a failed set-up cannot leak into the
// next one. Members are built before the constructor body and destroyed after the destructor body,
// so m_fixture is alive during both resets.
class KelAdTest : public ::testing::Test {
protected:
    KelAdTest() { KelAd::ResetClassState(); }
    ~KelAdTest() override { KelAd::ResetClassState(); }
    PluginFixture m_fixture;
};

TEST_F(KelAdTest, UpdateSendsNothingBeforeSetUp) {
    FakePlugin& plugin = FakePlugin::Install();
    KelAd::OnUpdate();
    EXPECT_TRUE(plugin.calls.empty());
}

TEST_F(KelAdTest, SetUpSendsTheIdsInOrderThenUpdatesEveryFrame) {
    FakePlugin& plugin = FakePlugin::Install();
    // The setters only store their values; Initialize does the sending. The screen size shows it:
    // it is known only to Initialize, yet it is sent between the AdMob ids and the Adfurikun
    // settings that were stored earlier.
    KelAd::SetIDAdMobAppID("app", false);
    KelAd::SetIDAdMobBanner("banner");
    KelAd::SetIDAdMobNative("native");
    KelAd::SetIDAdMobInterstitial("inter");
    KelAd::SetIDAdMobMovie("movie");
    KelAd::SetAdfurikunDebugMode(true);
    KelAd::SetIDAdfurikunBanner("fb");
    KelAd::SetIDAdfurikunInterstitial("fi");
    KelAd::SetIDAdfurikunMovie("fm");
    KelAd::SetIDAdfurikunNative("fn");
    KelAd::Initialize(576, 1024);

    std::vector<std::string> expected = {"KELAdSetAppIDAdMob",
                                         "KELAdSetUnitIDAdMobBanner",
                                         "KELAdSetUnitIDAdMobNative",
                                         "KELAdSetUnitIDAdMobInterstitial",
                                         "KELAdSetUnitIDAdMobMovie",
                                         "KELAdSetGameScreenSizeAdMob",
                                         "KELAdSetAdfurikunDebugMode",
                                         "KELAdSetIDAdfurikunBanner",
                                         "KELAdSetIDAdfurikunInterstitial",
                                         "KELAdSetIDAdfurikunMovie",
                                         "KELAdSetIDAdfurikunNative",
                                         "KELAdCreate"};
    EXPECT_EQ(plugin.Methods(), expected);
    EXPECT_EQ(plugin.calls[0].args, (eng::PluginArgs{std::string("app"), false}));
    // The indexes follow the list above: 5 is the screen size, 6 the debug mode and 10 the last id
    // before KELAdCreate. A new call in set-up shifts them.
    EXPECT_EQ(plugin.calls[5].args, (eng::PluginArgs{int32_t(576), int32_t(1024)}));
    EXPECT_EQ(plugin.calls[6].args, (eng::PluginArgs{true}));
    EXPECT_EQ(plugin.calls[10].args, (eng::PluginArgs{std::string("fn")}));

    KelAd::OnUpdate();
    KelAd::OnUpdate();
    EXPECT_EQ(plugin.Count("KELAdUpdate"), 2u);
}

TEST_F(KelAdTest, SetUpWithoutASizeSendsTheSystemRootsGameScreen) {
    FakePlugin& plugin = FakePlugin::Install();
    KelSystem::ResetClassState();
    auto sys = std::make_unique<KelSystem>();
    // Landscape makes the expected size 1024 by 576, the reverse of the portrait 576 by 1024 used
    // in the other tests, so a size that ignored the orientation would show up.
    sys->m_ScreenOrientation = KelSystem::eSCREEN_ORIENTATION::LANDSCAPE;
    eng::Engine::Get().CreateObject("System")->AddComponent(std::move(sys));
    // Drops whatever was recorded while the system root was created, so that index 5 below counts
    // from Initialize.
    plugin.calls.clear();
    KelAd::Initialize();
    ASSERT_EQ(plugin.Count("KELAdSetGameScreenSizeAdMob"), 1u);
    // No ids were set in this test, yet the size is still the sixth call: the id calls go out for
    // unset ids as well.
    EXPECT_EQ(plugin.calls[5].args, (eng::PluginArgs{int32_t(1024), int32_t(576)}));
    // The engine goes first, while the component it owns can still use the KelSystem class state.
    eng::Engine::Get().Reset();
    KelSystem::ResetClassState();
}

TEST_F(KelAdTest, AFailedSetUpTurnsAdsOffForTheRun) {
    FakePlugin& plugin = FakePlugin::Install();
    // The third set-up call fails. The answers below all differ from what KelAd reports with ads
    // off, so a query that still reached the plug-in would be noticed.
    plugin.failing = {"KELAdSetUnitIDAdMobNative"};
    plugin.answers["KELAdMobInterstitialAdBusy"] = true;
    plugin.answers["KELAdMobVideoAdReward"] = int32_t(1);
    plugin.answers["KELAdMobVideoAdPlaying"] = int32_t(1);
    KelAd::Initialize(576, 1024);
    // IsInitialized tells only that set-up has been run, even if it failed; HasActivity tells
    // whether ads can be used.
    EXPECT_TRUE(KelAd::IsInitialized());
    EXPECT_FALSE(KelAd::HasActivity());
    EXPECT_EQ(plugin.Count("KELAdCreate"), 0u); // set-up stops at the failure

    size_t before = plugin.calls.size();
    KelAd::OnUpdate();
    KelAd::InterstitialShow();
    EXPECT_FALSE(KelAd::InterstitialBusy());
    EXPECT_EQ(KelAd::MovieReward(), 0);
    EXPECT_EQ(KelAd::MoviePlaying(), -1);
    // An unchanged count proves that updates, shows and polls are all stopped before the plug-in,
    // not merely answered with defaults.
    EXPECT_EQ(plugin.calls.size(), before);
}

TEST_F(KelAdTest, WithoutPluginNothingIsBusyAndNoRewardIsEarned) {
    PluginFixture::NoPlugin();
    KelAd::Initialize(576, 1024);
    KelAd::OnUpdate();
    KelAd::MovieShow();
    EXPECT_FALSE(KelAd::MovieBusy());
    EXPECT_FALSE(KelAd::InterstitialBusy());
    EXPECT_EQ(KelAd::MovieReward(), 0);
    // The "no movie" answer is -1, not 0, the same as after a failed set-up.
    EXPECT_EQ(KelAd::MoviePlaying(), -1);
    EXPECT_EQ(KelAd::NativeAdType(), KelAd::eADTYPE::NONE);
    EXPECT_FALSE(KelAd::NativeAdLoadBusy());
    EXPECT_FALSE(KelAd::NativeAdOk());
}

TEST_F(KelAdTest, NativeAdTypeKnowsOnlyTheTwoNetworks) {
    FakePlugin& plugin = FakePlugin::Install();
    KelAd::Initialize(576, 1024);
    // Only 2 and 3 name a network. The neighbours 1 and 4, zero and a negative number must all
    // fall back to NONE.
    const std::pair<int32_t, KelAd::eADTYPE> cases[] = {
        {2, KelAd::eADTYPE::ADMOB}, {3, KelAd::eADTYPE::ADFURI}, {0, KelAd::eADTYPE::NONE},
        {1, KelAd::eADTYPE::NONE},  {4, KelAd::eADTYPE::NONE},   {-1, KelAd::eADTYPE::NONE}};
    for (const auto& [answer, type] : cases) {
        plugin.answers["KELAdMobNativeAdType"] = answer;
        EXPECT_EQ(KelAd::NativeAdType(), type) << answer;
    }
}

TEST_F(KelAdTest, ForwardsShowAndPollCalls) {
    FakePlugin& plugin = FakePlugin::Install();
    KelAd::Initialize(576, 1024);
    // Removes the set-up calls, so the list below holds just the forwarded ones and index 4 is the
    // display rectangle.
    plugin.calls.clear();
    plugin.answers["KELAdMobVideoAdBusy"] = true;
    plugin.answers["KELAdMobVideoAdReward"] = int32_t(1);
    KelAd::BannerShow();
    KelAd::MovieShow();
    EXPECT_TRUE(KelAd::MovieBusy());
    EXPECT_EQ(KelAd::MovieReward(), 1);
    KelAd::NativeSetDispRect(1, 2, 3, 4);
    KelAd::NativeVisible(false);
    std::vector<std::string> expected = {"KELAdBannerShow",        "KELAdMobVideoAdShow",
                                         "KELAdMobVideoAdBusy",    "KELAdMobVideoAdReward",
                                         "KELAdNativeSetDispRect", "KELAdNativeVisible"};
    EXPECT_EQ(plugin.Methods(), expected);
    EXPECT_EQ(plugin.calls[4].args, (eng::PluginArgs{int32_t(1), int32_t(2), int32_t(3), int32_t(4)}));
}

} // namespace
