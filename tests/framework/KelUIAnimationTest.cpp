/*
 * Checks how a KelUI node records, plays, pauses and reports the animations of three engine
 * players: Animator, ClipAnimation and TimelineDirector. The tests build objects from JSON,
 * advance the engine by a number of updates, then drive records found by name and compare their
 * answers with the player's own state. A node needs its first update before its records can be
 * looked up. The numbers rest on a step of 1/60 s and a Move clip of 30 frames lasting one second,
 * so one update moves it on by half a frame.
 */
#include "KelUITestSupport.h"

#include "engine/core/TemplateLoader.h"

namespace {

class KelUIAnimationTest : public KelUIFixture {
protected:
    // A node on an object built from JSON, past its first frame (its animations registered).
    KelUI* MakeNode(const char* json) {
        eng::Value v;
        std::string error;
        EXPECT_TRUE(eng::Value::Parse(json, v, error)) << error;
        eng::SceneObject* o = eng::TemplateLoader::InstantiateValue(v, "test", nullptr);
        EXPECT_NE(o, nullptr);
        // The node joins an object whose players already exist, and the update after it is what
        // registers them. A lookup made before that update would find no record.
        KelUI* node = o->AddComponent<KelUI>();
        Run(1);
        return node;
    }
};

// Two states on one Animator give two records, looked up by the last part of the clip path:
// "Resources/Anim/Move" is found as "Move".
const char* kController = R"({"name": "Screen", "components": [
    {"type": "Animator", "states": [{"clip": "Resources/Anim/Idle"}, {"clip": "Resources/Anim/Move"}]}]})";

// Automatic play is off, so any movement seen in a test comes from the record's own Play.
const char* kClip = R"({"name": "Screen", "components": [
    {"type": "ClipAnimation", "clip": "Resources/Anim/Move", "playAutomatically": false}]})";

TEST_F(KelUIAnimationTest, ControllerRecordsFinishRewindsAndFreezes) {
    KelUI* node = MakeNode(kController);
    ASSERT_EQ(node->AnimationList().size(), 2u);
    auto move = node->GetCAnimation("Move");
    ASSERT_NE(move, nullptr);
    eng::Animator* animator = node->Object().GetComponent<eng::Animator>();
    EXPECT_FALSE(move->IsPlaying());

    move->Play();
    Run(30);
    EXPECT_TRUE(move->IsPlaying());
    EXPECT_TRUE(node->IsAnimationBusy());
    EXPECT_TRUE(node->CheckAnimationBusy("Move"));
    EXPECT_FALSE(node->CheckAnimationBusy("Idle"));
    Run(40);
    // 30 + 40 = 70 updates pass the 60 that the clip lasts. This has to be read before IsPlaying
    // is asked again, because that query is what rewinds and freezes the finished state.
    EXPECT_GE(animator->GetCurrentStateInfo(0).normalizedTime, 1.0f);
    // Finished while still current: rewound to its first frame and frozen.
    EXPECT_FALSE(move->IsPlaying());
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Move");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0);
    EXPECT_FLOAT_EQ(animator->Speed(), 0);
    // With the speed at 0, ten more updates leave the state on its first frame.
    Run(10);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0);
    // Playing again restores the registered speed.
    move->Play();
    EXPECT_FLOAT_EQ(animator->Speed(), 1);
    Run(6);
    EXPECT_GT(animator->GetCurrentStateInfo(0).normalizedTime, 0);
}

TEST_F(KelUIAnimationTest, ControllerThatMovedOnIsLeftAlone) {
    KelUI* node = MakeNode(kController);
    auto move = node->GetCAnimation("Move");
    eng::Animator* animator = node->Object().GetComponent<eng::Animator>();
    move->Play();
    Run(3);
    // The Animator is switched behind the record's back. IsPlaying then has to answer false
    // without its usual rewind, or Idle would lose its start at 0.2 and the speed would drop to 0.
    animator->Play("Idle", 0, 0.2f);
    EXPECT_FALSE(move->IsPlaying());
    EXPECT_EQ(animator->GetCurrentStateInfo(0).name, "Idle");
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, 0.2f);
    EXPECT_FLOAT_EQ(animator->Speed(), 1);
}

TEST_F(KelUIAnimationTest, ClipAnimationHoldsFirstFrameThenPausesAndContinues) {
    KelUI* node = MakeNode(kClip);
    auto move = node->GetCAnimation("Move");
    ASSERT_NE(move, nullptr);
    eng::ClipAnimationState* state = node->Object().GetComponent<eng::ClipAnimation>()->GetState("Move");
    Run(10);
    EXPECT_FLOAT_EQ(state->NormalizedTime(), 0); // held until played
    EXPECT_FALSE(node->IsAnimationBusy());

    // Pause before it ever started does nothing.
    move->Pause();
    EXPECT_FALSE(move->IsPause());

    move->Play();
    Run(15);
    float frame = move->GetPlayFrame();
    // 15 updates are 0.25 s, and 0.25 * 30 = 7.5 frames. The tolerance of 0.6 leaves room for one
    // update more or less, which is half a frame.
    EXPECT_NEAR(frame, 7.5f, 0.6f);
    move->Pause();
    EXPECT_TRUE(move->IsPause());
    // A whole clip length goes by, so a pause that let time run on would show up here.
    Run(60);
    EXPECT_FLOAT_EQ(move->GetPlayFrame(), frame);
    EXPECT_TRUE(node->IsAnimationBusy()); // paused is still busy

    node->CAnimationContinue(""); // empty tag: every record
    EXPECT_FALSE(move->IsPause());
    // About 22.5 frames are left, or 45 updates. 70 carry the clip past its end, after which the
    // state is back at 0.
    Run(70);
    EXPECT_FALSE(node->IsAnimationBusy());
    EXPECT_FLOAT_EQ(state->NormalizedTime(), 0);
}

TEST_F(KelUIAnimationTest, LoopEndGoesBackToTheLoopTop) {
    KelUI* node = MakeNode(kClip);
    auto move = node->GetCAnimation("Move");
    move->Play();
    // Frame 15 of 30 is a normalized time of 0.5, and this is the position the loop start below
    // remembers.
    move->SetPlayFrame(15);
    eng::ClipAnimationState* state = node->Object().GetComponent<eng::ClipAnimation>()->GetState("Move");
    EXPECT_FLOAT_EQ(state->NormalizedTime(), 0.5f);
    node->CAnimationLoopStartForAnimation(node->Object().GetComponent<eng::ClipAnimation>());
    // Nine updates add 9 / 60 = 0.15, which puts the state near 0.65 before the loop end sends it
    // back to 0.5.
    Run(9);
    EXPECT_GT(state->NormalizedTime(), 0.6f);
    node->CAnimationLoopEndForAnimation(node->Object().GetComponent<eng::ClipAnimation>());
    EXPECT_FLOAT_EQ(state->NormalizedTime(), 0.5f);
    // Looping a stretch keeps it busy past the clip's length.
    for (int i = 0; i < 10; ++i) {
        // Ten rounds of nine updates make 90, or 1.5 s of a clip that lasts 1 s. Without the jump
        // back in each round it would have ended long before.
        Run(9);
        move->LoopEnd();
    }
    EXPECT_TRUE(node->IsAnimationBusy());
}

TEST_F(KelUIAnimationTest, ControllerPauseAtAFrameUntilContinueByTag) {
    KelUI* node = MakeNode(kController);
    auto move = node->GetCAnimation("Move");
    eng::Animator* animator = node->Object().GetComponent<eng::Animator>();
    move->SetAnimationTag("intro");
    node->CAnimationAddTag("intro", "");     // nothing to add
    node->CAnimationAddTag("intro", "wait"); // every "intro" record gets "wait"
    EXPECT_TRUE(move->EnsureTag("wait"));
    EXPECT_FALSE(node->GetCAnimation("Idle")->EnsureTag("wait"));
    EXPECT_EQ(node->GetCAnimationForTag("wait"), move);

    move->Play();
    Run(12);
    // The pause is asked for through the player, not the record. 12 updates have brought the state
    // to about 0.2, and the 60 that follow must not move it.
    node->CAnimationPauseForAnimator(animator);
    float at = animator->GetCurrentStateInfo(0).normalizedTime;
    Run(60);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo(0).normalizedTime, at);
    EXPECT_TRUE(node->IsAnimationBusy());
    KelUI::ContinueAnimation(&node->Object(), "other"); // another tag: still paused
    EXPECT_TRUE(move->IsPause());
    // The tag added above is enough to reach the record, although its first tag was "intro".
    KelUI::ContinueAnimation(&node->Object(), "wait");
    EXPECT_FALSE(move->IsPause());
    Run(70);
    EXPECT_FALSE(node->IsAnimationBusy());
}

TEST_F(KelUIAnimationTest, FrameCountRoundsHalfUp) {
    EXPECT_EQ(KelUICAnimation::FrameCount(1.0f, 30), 30);
    // 0.5 * 25 = 12.5 frames, which goes up to 13; cutting off the fraction would give 12.
    EXPECT_EQ(KelUICAnimation::FrameCount(0.5f, 25), 13);
    KelUI* node = MakeNode(kController);
    auto move = node->GetCAnimation("Move");
    move->Play();
    move->SetPlayFrame(15);
    EXPECT_FLOAT_EQ(node->Object().GetComponent<eng::Animator>()->GetCurrentStateInfo(0).normalizedTime,
                    0.5f);
    EXPECT_FLOAT_EQ(move->GetPlayFrame(), 15);
}

TEST_F(KelUIAnimationTest, TimelinesAreKeyedByObjectPathAndSkippedByIgnoreList) {
    // The raw string needs its own delimiter J because the name "Env (Environment)" holds a
    // closing bracket followed by a quote, which would end a plain raw string.
    KelUI* node = MakeNode(R"J({"name": "Root", "children": [
        {"name": "Env (Environment)", "children": [
            {"name": "Intro", "components": [{"type": "TimelineDirector",
                "timeline": "Resources/Timelines/Show",
                                               "playOnStart": false}]}]},
        {"name": "Loop", "components": [{"type": "TimelineDirector", "timeline": "Resources/Timelines/Show",
                                          "wrapMode": "loop", "playOnStart": true}]}]})J");
    ASSERT_EQ(node->TimelineList().size(), 2u);
    // The "Env (Environment)" level leaves an empty part in the key, hence the double slash.
    // Lookups by key have to repeat it.
    EXPECT_EQ(node->TimelineList()[0]->m_ObjectName, "Root//Intro");
    EXPECT_EQ(node->TimelineList()[1]->m_ObjectName, "Root/Loop");

    auto intro = node->GetCAnimation("Root//Intro");
    auto loop = node->GetCAnimation("Root/Loop");
    ASSERT_NE(intro, nullptr);
    EXPECT_FALSE(intro->IsPlaying());
    EXPECT_TRUE(loop->IsStart()); // under way on its own
    EXPECT_TRUE(node->IsTimeLineAnimationBusy({}));
    // The ignore list takes the object's short name, while GetCAnimation and CheckAnimationBusy
    // take the whole path, "Root/Loop".
    EXPECT_FALSE(node->IsTimeLineAnimationBusy({"Loop"}));
    intro->Play();
    Run(5);
    EXPECT_TRUE(node->IsTimeLineAnimationBusy({"Loop"}));
    EXPECT_FALSE(node->IsTimeLineAnimationBusy({"Loop", "Intro"}));
    // With the five above, 45 updates outlast Intro, so the looping timeline is the one still
    // running, and it is on the ignore list.
    Run(40);
    EXPECT_FALSE(node->IsTimeLineAnimationBusy({"Loop"}));
    EXPECT_TRUE(node->CheckAnimationBusy("Root/Loop"));
    // Timeline records only touch their flags on pause and continue.
    loop->Pause();
    EXPECT_TRUE(loop->IsPause());
    node->CAnimationContinue("");
    EXPECT_FALSE(loop->IsPause());
}

TEST_F(KelUIAnimationTest, BusyQueriesWalkChildNodes) {
    KelUI* top = MakeTop();
    eng::Value v;
    std::string error;
    ASSERT_TRUE(eng::Value::Parse(kClip, v, error));
    eng::SceneObject* screen = eng::TemplateLoader::InstantiateValue(v, "test", nullptr);
    top->AddUI("Screen", nullptr, false, true, screen);
    // AddUI does not create the child on the spot; it takes three updates to appear under the top
    // node.
    ASSERT_EQ(FramesUntilChildren(top, 1), 3);
    Run(1); // the child's first frame registers its animations
    KelUI* child = top->GetChildren()[0];
    EXPECT_FALSE(top->IsAnimationBusy());
    EXPECT_EQ(top->GetCAnimationSelf("Move"), nullptr); // only the child holds it
    child->GetCAnimation("Move")->Play();
    Run(2);
    EXPECT_TRUE(top->IsAnimationBusy());
    EXPECT_TRUE(top->CheckAnimationBusy("Move"));
    // The child is busy with a clip animation, which the timeline query does not count.
    EXPECT_FALSE(top->IsTimeLineAnimationBusy({}));
    top->RemoveAll();
    // No update runs after RemoveAll, so the removed child must stop counting at once.
    EXPECT_FALSE(top->IsAnimationBusy());
}

TEST_F(KelUIAnimationTest, HierarchyScanFindsScenePlayers) {
    KelUI* top = MakeTop();
    MakeNode(kClip);
    eng::Value v;
    std::string error;
    ASSERT_TRUE(eng::Value::Parse(R"({"name": "Scene", "children": [{"name": "Fx", "components": [
        {"type": "TimelineDirector", "timeline": "Resources/Timelines/Show", "playOnStart": false}]}]})",
                                  v, error));
    // This object carries no KelUI, so its timeline is found by the scan of the scene and not by a
    // node's own registration.
    eng::TemplateLoader::InstantiateValue(v, "test", nullptr);
    top->EnumAnimationForHierarchy();
    ASSERT_EQ(KelUI::HierarchyTimelineList().size(), 1u);
    EXPECT_EQ(KelUI::HierarchyTimelineList()[0]->m_ObjectName, "Scene/Fx");
    EXPECT_TRUE(KelUI::HierarchyTimelineList()[0]->m_IsHierarchy);
    EXPECT_NE(top->GetCAnimationSelf("Scene/Fx"), nullptr);
    EXPECT_NE(top->GetCAnimationSelf("Move"), nullptr); // the clip animation joined the top node's list
    // Scene-wide timelines are not asked by the busy queries.
    KelUI::HierarchyTimelineList()[0]->Play();
    Run(2);
    EXPECT_FALSE(top->IsTimeLineAnimationBusy({}));
    top->EnumAnimationForHierarchy(); // emptied and found again, once
    EXPECT_EQ(KelUI::HierarchyTimelineList().size(), 1u);
}

} // namespace
