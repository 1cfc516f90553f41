/*
 * Runs screens whose flow is set by event components (start a clip, post a message, add or close a
 * screen) and judges them from outside, through the node tree, the posted messages and the
 * animation records. Most tests build a screen from JSON text with MakeScreen; the others load a
 * template with AddScreen. Both then step the engine frame by frame and look again. An update is
 * 1/60 s, so the 0.5 s clip "Spin" needs about 30 updates, and the frame counts are chosen to fall
 * clearly before or after that point.
 */
#include "KelUIEventFixture.h"

#include "framework/ui/KelUIButton.h"
#include "framework/ui/KelUIEventAddUI.h"
#include "framework/ui/KelUIEventCloseUI.h"
#include "framework/ui/KelUIEventSendMessage.h"
#include "framework/ui/KelUIEventStartAnimation.h"

#include <string>

namespace {

// A linked node is named by the full path it was asked for, so these strings serve both as the
// request and as the name that Child and Count compare. That holds because the fixture sets
// English up without language variants.
const std::string kMenu = "Resources/Prefabs/UIEvents/Menu";
const std::string kNext = "Resources/Prefabs/UIEvents/Next";
const std::string kPopup = "Resources/Prefabs/UIEvents/Popup";
const std::string kHalting = "Resources/Prefabs/UIEvents/Halting";

class KelUIEventTest : public KelUIEventFixture {
protected:
    // A screen node holding the 0.5 s clip "Spin" (15 frames) at its start, with `events` on it.
    KelUI* MakeScreen(const std::string& events) {
        // The text of `events` is pasted in as the last entries of the component array: one or
        // more JSON objects, separated by commas, without a comma at either end. The clip does not
        // play by itself, so it moves only when an event or the test starts it.
        eng::SceneObject* screen = Build(R"({"name": "Screen", "rect": {"size": [576, 1024]},
            "components": [{"type": "KelUI"},
                {"type": "ClipAnimation", "clip": "Resources/Anim/Spin", "playAutomatically": false},)" +
                                         events + "]}");
        // Two updates pass before the node is handed out, so a test's own frame counts start two
        // frames after the build.
        Run(2);
        return screen->GetComponent<KelUI>();
    }
    // Looks at direct children only and compares the full node name. Unlike Child, which stops at
    // the first match, it shows when an event added the same screen twice.
    static int Count(KelUI* node, const std::string& path) {
        int n = 0;
        for (KelUI* c : node->GetChildren())
            n += c->GetName() == path ? 1 : 0;
        return n;
    }
    // Updates until `done` holds; false after `limit` updates.
    template <class F> static bool RunUntil(F done, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            // Tested before stepping, so a condition that already holds costs no update.
            if (done()) return true;
            Step();
        }
        // The last step has not been looked at yet, so the condition is tested once more: a limit
        // of 20 means 20 updates and up to 21 tests.
        return done();
    }
};

TEST_F(KelUIEventTest, ScreensScriptTheirFlowFromTemplates) {
    KelUI* menu = AddScreen(kMenu);
    ASSERT_NE(menu, nullptr);
    Run(1);
    Click(); // ButtonGo: posts "Go", replaces the menu by the next screen
    ASSERT_TRUE(KelMessage::ExistMessage("Go"));
    EXPECT_EQ(KelMessage::GetMessage("Go")->m_stMessage, "1");
    // The next screen needs several updates to load and link, so its arrival is awaited rather
    // than tied to a frame number.
    ASSERT_TRUE(RunUntil([] { return Child(Top(), kNext) != nullptr; }));
    EXPECT_EQ(Child(Top(), kMenu), nullptr);
    KelUI* next = Child(Top(), kNext);

    // The next screen's intro starts by itself and holds at frame 6; nothing is added meanwhile.
    Run(60);
    // The 60 updates before this are a full second, twice the length of the clip. A record still
    // at frame 6 is therefore being held there and not just passing through.
    KelUI::AnimationPtr spin = next->GetCAnimation("Spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->IsPause());
    EXPECT_FLOAT_EQ(spin->GetPlayFrame(), 6);
    EXPECT_TRUE(next->GetChildren().empty());

    Click(); // ButtonContinue
    EXPECT_NE(next->GetCAnimationForTag("resumed"), nullptr);
    // Finished: the pop-up is added under the main canvas, as a child of the next screen.
    ASSERT_TRUE(RunUntil([&] { return Child(next, kPopup) != nullptr; }));
    KelUI* popup = Child(next, kPopup);
    EXPECT_EQ(popup->Object().Parent(), Canvas());
    Run(2);

    Click(); // ButtonClose, drawn over the screen below
    EXPECT_EQ(Child(next, kPopup), nullptr);
    EXPECT_NE(Child(Top(), kNext), nullptr);
}

TEST_F(KelUIEventTest, SendMessageOnFinishWaitsForTheAnimationAndSendsOnce) {
    KelUI* node = MakeScreen(R"({"type": "KelUIEventSendMessage", "m_EventTrigger": "ANIMATION_FINISH",
                                 "m_AnimationName": "Spin", "m_Key": "Done", "m_Message": "x"})");
    Run(60); // never played: never sent
    EXPECT_FALSE(KelMessage::ExistMessage("Done"));
    node->GetCAnimation("Spin")->Play();
    // 20 updates are 0.33 s, short of the clip's 0.5 s, so the message must still be missing. The
    // 20 allowed next bring the total to 40, which is past the end at about 30.
    Run(20);
    EXPECT_FALSE(KelMessage::ExistMessage("Done"));
    ASSERT_TRUE(RunUntil([] { return KelMessage::ExistMessage("Done"); }, 20));
    // Reading the message also takes it away. If it stayed, the last check would find this first
    // post and could not show whether a second one was sent.
    KelMessage::GetMessage("Done");
    node->GetCAnimation("Spin")->Play();
    Run(60);
    EXPECT_FALSE(KelMessage::ExistMessage("Done"));
}

TEST_F(KelUIEventTest, StartOnMessageReplaysForEveryPostAndTakesTheKeyWhenDone) {
    KelUI* node = MakeScreen(R"({"type": "KelUIEventStartAnimation", "m_EventTrigger": "MESSAGE",
                                 "m_MessageKey": "Again", "m_StartAnimationName": "Spin"})");
    KelUI::AnimationPtr spin = node->GetCAnimation("Spin");
    for (int round = 0; round < 2; ++round) {
        // The same key can serve the second round because the event took it away at the end of the
        // first. That removal is also what the test waits for to know the event is done.
        KelMessage::SendMessage("Again", "");
        Run(2);
        EXPECT_TRUE(spin->IsPlaying()) << round;
        // With the two updates above this makes 22, still inside the clip's run of about 30.
        Run(20);
        EXPECT_TRUE(KelMessage::ExistMessage("Again")) << round; // kept while it runs
        ASSERT_TRUE(RunUntil([] { return !KelMessage::ExistMessage("Again"); }, 20)) << round;
        EXPECT_FALSE(spin->IsPlaying()) << round;
    }
}

// One way of playing the clip and the state expected after two seconds. `fields` is a piece of
// JSON without a trailing comma, pasted in as the last fields of the start event.
struct PlayCase {
    const char* name;
    const char* fields;
    // Also decides which step the event must be in at the end: checking the animation while busy,
    // the default step otherwise.
    bool busyAfterTwoSeconds;
    bool paused;
    float minFrame, maxFrame; // play frame after two seconds
};

// GoogleTest finds this by argument lookup and prints the case's name in its output; without it
// the struct would be shown as raw bytes.
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << c.name;
}

// Takes the parameter through WithParamInterface because the base fixture is already a Test;
// TestWithParam would bring in a second one.
class KelUIEventPlayTest : public KelUIEventTest, public ::testing::WithParamInterface<PlayCase> {};

// A clip that has run out reads frame 0, not 15, hence the 0 to 0 ranges. Pause frame 100 lies
// beyond the 15 frames, so that clip simply ends. The loop jumps back when the event polls the
// record, so the frame can be anywhere from 3 to a little over 9, and 10 leaves room for the
// overshoot.
INSTANTIATE_TEST_SUITE_P(
    Types, KelUIEventPlayTest,
    ::testing::Values(
        PlayCase{"PlainRunsOut", R"("m_AnimationType": "DEFAULT")", false, false, 0, 0},
        PlayCase{"PauseHoldsAtItsFrame", R"("m_AnimationType": "PAUSE", "m_AnimationPauseFrame": 6)", true,
                 true, 6, 6},
        PlayCase{"PausePastTheEndNeverPauses", R"("m_AnimationType": "PAUSE", "m_AnimationPauseFrame": 100)",
                 false, false, 0, 0},
        PlayCase{"LoopGoesRoundWhilePolled",
                 R"("m_AnimationType": "LOOP", "m_AnimationLoopTopFrame": 3, "m_AnimationLoopEndFrame": 9)",
                 true, false, 3, 10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KelUIEventPlayTest, WaitTriggerStartsOnceAndIsBusyAsItsTypeSays) {
    const PlayCase& c = GetParam();
    KelUI* node = MakeScreen(std::string(R"({"type": "KelUIEventStartAnimation", "m_EventTrigger": "WAIT",
        "m_Wait": 0.1, "m_StartAnimationName": "Spin", "m_StartAnimationTag": "t", )") +
                             c.fields + "}");
    auto* event = node->Object().GetComponent<KelUIEventStartAnimation>();
    // The wait of 0.1 s and the clip of 0.5 s are over after about 0.6 s, so whatever is seen at
    // two seconds is a lasting state.
    Run(120);
    EXPECT_EQ(event->IsBusy(), c.busyAfterTwoSeconds);
    KelUI::AnimationPtr spin = node->GetCAnimation("Spin");
    EXPECT_EQ(spin->IsPause(), c.paused);
    EXPECT_GE(spin->GetPlayFrame(), c.minFrame);
    EXPECT_LE(spin->GetPlayFrame(), c.maxFrame);
    EXPECT_TRUE(spin->EnsureTag("t"));
    using Seq = KelUIEventStartAnimation::Seq;
    EXPECT_EQ(event->GetSeq(), c.busyAfterTwoSeconds ? Seq::ANIME_CHECK : Seq::DEFAULT);
}

TEST_F(KelUIEventTest, PauseHappensOnceInTheEventsLife) {
    KelUI* node = MakeScreen(R"({"type": "KelUIEventStartAnimation", "m_StartAnimationName": "Spin",
                                 "m_AnimationType": "PAUSE", "m_AnimationPauseFrame": 6},
                                     {"type": "KelUIButton"})");
    auto* event = node->Object().GetComponent<KelUIEventStartAnimation>();
    KelUI::AnimationPtr spin = node->GetCAnimation("Spin");
    for (int round = 0; round < 2; ++round) {
        Click();
        // 40 updates outlast the whole clip. In round 0 the record is held at frame 6; in round 1
        // the pause is already used up and the clip has run out.
        Run(40);
        EXPECT_EQ(spin->IsPause(), round == 0) << round;
        // Nine frames remain after the hold, 0.3 s or about 18 updates, so the next 40 see the
        // clip out and the event must be idle again.
        spin->Continue();
        Run(40);
        EXPECT_FALSE(event->IsBusy()) << round;
    }
}

TEST_F(KelUIEventTest, AddOnFinishAddsAgainForEveryReplay) {
    KelUI* node = MakeScreen(R"({"type": "KelUIEventAddUI", "m_EventTrigger": "ANIMATION_FINISH",
                                 "m_AnimationName": "Spin",
                                     "m_AddPrefab": "Resources/Prefabs/UIEvents/Popup"})");
    for (int round = 1; round <= 2; ++round) {
        node->GetCAnimation("Spin")->Play();
        // Comparing for equality with the round number catches a second add as well as a missing
        // one. Unlike the message event, this one is ready again after each finish.
        ASSERT_TRUE(RunUntil([&] { return Count(node, kPopup) == round; }, 60)) << round;
    }
    // A finished clip must not go on triggering adds, so a further second has to leave the count
    // at two.
    Run(60);
    EXPECT_EQ(Count(node, kPopup), 2);
}

TEST_F(KelUIEventTest, AddAfterAWaitAddsOnceUnderItsOwnObject) {
    KelUI* node = MakeScreen(R"({"type": "KelUIEventAddUI", "m_EventTrigger": "WAIT", "m_Wait": 0.5,
                                 "m_bAddParent": true, "m_AddPrefab": "Resources/Prefabs/UIEvents/Popup"})");
    Run(20);
    // About 22 updates, or 0.37 s, have passed. A request sits in the queue before it becomes a
    // child, so both are summed to show that nothing has even been asked for.
    EXPECT_EQ(node->QueuedRequestCount() + node->GetChildren().size(), 0u);
    Run(40);
    ASSERT_EQ(Count(node, kPopup), 1);
    // With m_bAddParent the new object goes under the event's own object, not under the main
    // canvas as in the flow test above.
    EXPECT_EQ(node->GetChildren()[0]->Object().Parent(), &node->Object());
    Run(60);
    EXPECT_EQ(Count(node, kPopup), 1);
}

TEST_F(KelUIEventTest, AddLooksForItsTaggedRecordOnlyOnce) {
    // The tag is given only when the start event first plays the clip, after the add event looked.
    KelUI* node = MakeScreen(R"({"type": "KelUIEventAddUI", "m_EventTrigger": "ANIMATION_FINISH_TAG",
                                 "m_AnimationTag": "late", "m_AddPrefab": "Resources/Prefabs/UIEvents/Popup"},
                                {"type": "KelUIEventStartAnimation", "m_EventTrigger": "WAIT", "m_Wait": 0.2,
                                 "m_StartAnimationName": "Spin", "m_StartAnimationTag": "late"})");
    Run(120);
    // The record does carry the tag by now and its clip has ended, so the missing pop-up comes
    // from the early lookup and not from a tag that was never given.
    EXPECT_NE(node->GetCAnimationForTag("late"), nullptr);
    EXPECT_EQ(Count(node, kPopup), 0);
}

TEST_F(KelUIEventTest, CloseWithoutAParentNodeDoesNothing) {
    // Build puts the object on the canvas without going through AddUI, so its node is nobody's
    // child and there is no parent to remove it from.
    KelUI* node = MakeScreen(R"({"type": "KelUIEventCloseUI"})");
    node->Object().GetComponent<KelUIEventCloseUI>()->CloseUI();
    Run(1);
    EXPECT_FALSE(node->Object().IsDestroying());
}

TEST_F(KelUIEventTest, ClipEventPausesTheNodesRecord) {
    KelUI* node = AddScreen(kHalting);
    ASSERT_NE(node, nullptr);
    KelUI::AnimationPtr halt = node->GetCAnimation("Halt");
    ASSERT_NE(halt, nullptr);
    Run(1);
    halt->Play();
    Run(40);
    EXPECT_TRUE(halt->IsPause());
    // A paused record still counts as playing, so code that waits for the end of a clip must not
    // take a pause for it.
    EXPECT_TRUE(halt->IsPlaying());
    EXPECT_NEAR(halt->GetPlayFrame(), 6, 1);
    halt->Continue();
    EXPECT_TRUE(RunUntil([&] { return !halt->IsPlaying(); }, 40));
}

TEST_F(KelUIEventTest, AnEventThatGoesTakesOnlyItsOwnSceneNodeNotOthersOfTheSameName) {
    // Two scene objects share a name; the scan makes a node of each.
    eng::SceneObject* first = eng::Engine::Get().CreateObject("Panel");
    first->AddComponent<KelUIEventSendMessage>();
    eng::SceneObject* second = eng::Engine::Get().CreateObject("Panel");
    second->AddComponent<KelUIEventSendMessage>();
    Top()->EnumUIForHierarchy();
    Run(12);
    ASSERT_EQ(Top()->GetChildren().size(), 2u);
    // A handle turns false once its object is gone, so it can be tested after the destruction,
    // when a raw pointer could not.
    eng::Handle<eng::SceneObject> kept = second->GetHandle();

    // Removal by name alone would match both nodes called "Panel"; the object has to be compared
    // too.
    eng::Engine::Get().Destroy(first);
    Run(1);
    EXPECT_TRUE(kept) << "the other object of the same name was destroyed with it";
    ASSERT_EQ(Top()->GetChildren().size(), 1u);
    EXPECT_EQ(&Top()->GetChildren()[0]->Object(), second);

    // A screen's own events going leave the screen alone: only scene-scan nodes are named after
    // their object.
    eng::Engine::Get().Destroy(second);
    Run(1);
    EXPECT_TRUE(Top()->GetChildren().empty());
}

// A screen added by a catalogue key has a node named as its root object; one of its events going
// (with the object below the root that holds it) leaves the screen.
TEST_F(KelUIEventTest, AnEventBelowAScreensRootLeavesTheScreenWhenItGoes) {
    KelUI* screen = AddScreen(kMenu);
    ASSERT_NE(screen, nullptr);
    // Now node and object share a name, just as for nodes made by the scan, so the name alone no
    // longer tells a screen from a scanned object.
    screen->SetName(screen->Object().Name()); // as the key "Menu" names it
    eng::SceneObject* row =
        Build(R"({"name": "Row", "components": [{"type": "KelUIEventSendMessage"}]})", &screen->Object());
    Run(2);
    eng::Handle<eng::SceneObject> kept = screen->Object().GetHandle();
    eng::Engine::Get().Destroy(row);
    Run(2);
    ASSERT_TRUE(kept) << "the screen went with one of its events";
    EXPECT_FALSE(kept.Get()->IsDestroying());
    EXPECT_EQ(Count(Top(), "Menu"), 1);
}

} // namespace
