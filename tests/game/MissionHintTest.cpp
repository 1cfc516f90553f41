/*
 * Follows a mission's hint from locked to unlocked through a rewarded video whose outcome is
 * scripted. The fixture sets the ad plugin's answers, Start chooses mission 2 and builds the play
 * screen and the mission display, and Press works the hint button. The hint goes from OPEN to
 * PLAY_MOVIE, then back to OPEN without a reward or on to DEFAULT with one, and the unlocking is
 * kept in the record for that mission alone.
 */
#include "game/ui/MissionHint.h"
#include "engine/core/Engine.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Canvas.h"
#include "framework/core/KelMessage.h"
#include "framework/resource/KelResource.h"
#include "framework/services/KelAd.h"
#include "framework/ui/KelUIButton.h"
#include "game/common/GameExtData.h"
#include "game/ingame/InGame.h"
#include "tests/game/GameTableBytes.h"
#include "tests/game/RecordFixture.h"

#include <gtest/gtest.h>

namespace {

using GM::Common::GameData;
using GM::UI::MissionHint;
using HintSeq = MissionHint::eSEQ;

// Mission 2 on the game's play screen, with the mission display's template beside it (no UI tree:
// the hint's own template is never added, only asked for).
class MissionHintTest : public ::testing::Test, public RecordFixture {
protected:
    void SetUp() override {
        m_oldRoot = eng::Resources::Root();
        eng::Resources::SetRoot(std::string(COOKIE_ASSET_DIR));
        eng::Resources::ClearCache();
        KelResource::ClearForTest();
        KelMessage::Initialize();
        KelAd::ResetClassState();
        KelAd::Initialize();
        GM::InGame::InGame::ResetClassState();
        GM::Common::GameExtData::ClearForTest();
        // The two missions name different hints, so reading HintBowl later proves that the row of
        // mission 2 was used and not simply the first.
        GameTableBytes missions{{{"mission_id"}, {"goal"}, {"hint_prefab", true}},
                                {{1, 5, std::string("HintFlat")}, {2, 6, std::string("HintBowl")}}};
        GM::Common::GameExtData::CreateGameExtTable("mission_data", missions.Bytes());
        // By default a video is over at once and brings no reward; a test changes these answers
        // before it presses.
        plugin.answers["KELAdMobVideoAdBusy"] = false;
        plugin.answers["KELAdMobVideoAdReward"] = 0;
    }
    void TearDown() override {
        eng::Engine::Get().Reset();
        KelResource::ClearForTest();
        KelAd::ResetClassState();
        GM::InGame::InGame::ResetClassState();
        GM::Common::GameExtData::ClearForTest();
        eng::Resources::SetRoot(m_oldRoot);
        eng::Resources::ClearCache();
    }
    void Start() {
        // The choice of mission travels as a message, so it is sent before the play screen is
        // built.
        KelMessage::SendMessage("Mission", "2");
        eng::SceneObject* canvas = eng::Engine::Get().CreateObject("Canvas");
        canvas->AddComponent<eng::Canvas>();
        ASSERT_NE(eng::Engine::Get().Instantiate("Resources/Prefabs/InGame/InGame", canvas), nullptr);
        m_hud = eng::Engine::Get().Instantiate("Resources/Prefabs/Mission/MissionHud", canvas);
        ASSERT_NE(m_hud, nullptr);
        Frame(2);
        m_hint = m_hud->Find("MissionHint")->GetComponent<MissionHint>();
        m_button = m_hud->Find("MissionHint/hint_off/hintButton")->GetComponent<KelUIButton>();
        ASSERT_NE(m_hint, nullptr);
        ASSERT_NE(m_button, nullptr);
    }
    static void Frame(int n = 1) {
        for (int i = 0; i < n; ++i)
            eng::Engine::Get().Frame(1.0f / 60);
    }
    // A full press, down and up, followed by four frames in which the hint can move through its
    // steps.
    void Press() {
        m_button->OnDownButton();
        m_button->OnUpButton();
        Frame(4);
    }
    bool Shown(const char* path) const { return m_hud->Find(path)->ActiveSelf(); }

    std::string m_oldRoot;
    eng::SceneObject* m_hud = nullptr;
    MissionHint* m_hint = nullptr;
    KelUIButton* m_button = nullptr;
};

TEST_F(MissionHintTest, AVideoWithoutRewardLeavesTheHintLockedAndTheButtonWorking) {
    Start();
    EXPECT_EQ(m_hint->HintPrefab(), "HintBowl");
    EXPECT_EQ(m_hint->GetSeq(), HintSeq::OPEN);
    EXPECT_FALSE(Shown("MissionHint/hint_on"));
    // While the plugin answers busy the video counts as still running, which holds the hint in
    // PLAY_MOVIE across the frames of both presses.
    plugin.answers["KELAdMobVideoAdBusy"] = true;
    Press();
    EXPECT_EQ(m_hint->GetSeq(), HintSeq::PLAY_MOVIE);
    Press(); // impatient: pressed again while the video shows
    // The video now ends with the reward still at 0, so the hint must fall back to OPEN.
    plugin.answers["KELAdMobVideoAdBusy"] = false;
    Frame(4);
    EXPECT_EQ(plugin.Count("KELAdMobVideoAdShow"), 1u) << "a press during the video starts no second one";
    EXPECT_EQ(m_hint->GetSeq(), HintSeq::OPEN);
    EXPECT_FALSE(Shown("MissionHint/hint_on"));
    EXPECT_TRUE(Shown("MissionHint/hint_off"));
    EXPECT_FALSE(GameData::IsMissionHintOpen(KelEIData(2)));
    // Pressed again, the button asks for a video again; this one is watched to the end.
    plugin.answers["KELAdMobVideoAdReward"] = 1;
    // Busy is still false from before, so this one press runs from showing the video to the
    // unlocked hint.
    Press();
    EXPECT_EQ(plugin.Count("KELAdMobVideoAdShow"), 2u);
    EXPECT_EQ(m_hint->GetSeq(), HintSeq::DEFAULT);
    EXPECT_TRUE(Shown("MissionHint/hint_on"));
    EXPECT_FALSE(Shown("MissionHint/hint_off"));
    EXPECT_TRUE(GameData::IsMissionHintOpen(KelEIData(2)));
    EXPECT_FALSE(GameData::IsMissionHintOpen(KelEIData(1)));
}

TEST_F(MissionHintTest, AnUnlockedHintShowsAtOnceWithoutAVideo) {
    // Recorded before the screen is built, so the hint finds itself unlocked from the start.
    GameData::SetMissionHint(KelEIData(2));
    Start();
    EXPECT_EQ(m_hint->GetSeq(), HintSeq::DEFAULT);
    EXPECT_TRUE(Shown("MissionHint/hint_on"));
    EXPECT_FALSE(Shown("MissionHint/hint_off"));
    EXPECT_EQ(plugin.Count("KELAdMobVideoAdShow"), 0u);
}

} // namespace
