/*
 * Plays clips through the two players, Animator with its named states and ClipAnimation with its
 * named clips, and checks what reaches the scene. Each test builds objects from a JSON template,
 * steps the engine by whole frames, then reads the player's time, the child's transform or colour,
 * and the event counts. The counter and the tinted component are registered before the tests run,
 * so that clips can call the one and drive the other. Expected values follow from frames run ×
 * frame length × speed.
 */
#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimTargets.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"

#include "AnimTestScene.h"

using namespace eng;

ENG_REGISTER_ANIM_EVENT(AnimEventCounter, Hit);
ENG_REGISTER_ANIM_EVENT(AnimEventCounter, Tick);
ENG_REGISTER_ANIM_EVENT(AnimEventCounter, Tock);

namespace {

// Stands in for a picture whose colour clips may drive.
struct TintedThing : Component {
    Color color = Color::White();
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
};
// The registration happens while this constant is initialised, so the colour target is known
// before a test starts a clip that needs it.
const bool s_tinted = AnimTargets::RegisterColor<TintedThing>(&TintedThing::GetColor, &TintedThing::SetColor);

// The states are listed inline and give no names, so the tests address them by clip name. Child
// has to exist under that name because the Move clip drives its position and scale.
const char* kAnimatorTemplate = R"({"name": "Root", "components": [
    {"type": "Animator", "states": [{"clip": "Resources/Anim/Move"}, {"clip": "Resources/Anim/Spin"}],
     "defaultState": "Move"}],
    "children": [{"name": "Child"}]})";

} // namespace

TEST_F(AnimTest, ControllerPlaysTheDefaultStateAndStaysAtTheEnd) {
    SceneObject* root = Build(kAnimatorTemplate);
    // Added after the template is built, yet the event at time 0 is still counted below: it is
    // delivered by the first frame, not during the build.
    auto* counter = root->AddComponent<AnimEventCounter>();
    auto* animator = root->GetComponent<Animator>();
    ASSERT_TRUE(animator && animator->HasController());
    ASSERT_EQ(animator->Clips().size(), 2u);
    EXPECT_EQ(animator->Clips()[1]->Name(), "Spin");

    Run(30); // half a second
    AnimatorStateInfo info = animator->GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Move"));
    EXPECT_NEAR(info.normalizedTime, 0.5f, 1e-3f);
    EXPECT_NEAR(root->Find("Child")->GetTransform().LocalPosition().x, 15, 0.05f);
    EXPECT_FLOAT_EQ(root->Find("Child")->GetTransform().LocalScale().y, 2); // step key at 0.5
    EXPECT_NEAR(root->GetTransform().LocalRotation(), 45, 0.2f);            // smooth, symmetric

    // That makes 90 frames or 1.5 s, well past the end of the one-second clip, so the time must
    // clamp at 1 and no event may repeat.
    Run(60);
    info = animator->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Move")); // finished, still current
    EXPECT_FLOAT_EQ(info.normalizedTime, 1);
    EXPECT_FLOAT_EQ(root->Find("Child")->GetTransform().LocalPosition().x, 30);
    EXPECT_EQ(counter->Count("Hit"), 3); // events at 0, 0.5 and the end, once each
    ASSERT_NE(animator->CurrentClip(), nullptr);
    EXPECT_FLOAT_EQ(animator->CurrentClip()->Length(), 1);
    EXPECT_FLOAT_EQ(animator->CurrentClip()->FrameRate(), 30);
}

TEST_F(AnimTest, ControllerFrame15Of30IsHalfWay) {
    SceneObject* root = Build(kAnimatorTemplate);
    auto* animator = root->GetComponent<Animator>();
    // Read before a frame has run: the default state is already current once the template is
    // built.
    const AnimClip* clip = animator->CurrentClip();
    ASSERT_NE(clip, nullptr);
    ASSERT_EQ(clip->FrameCount(), 30);
    animator->SetSpeed(0); // hold where it is put
    // The start time is a fraction of the clip, so frame 15 of 30 is 0.5. At speed 0 the next
    // frame applies that pose without moving on, which puts x at 30 × 0.5 = 15.
    animator->Play("Move", 0, 15.0f / clip->FrameCount());
    Run(1);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime * clip->FrameCount(), 15);
    EXPECT_FLOAT_EQ(root->Find("Child")->GetTransform().LocalPosition().x, 15);
}

TEST_F(AnimTest, ControllerSpeedsAndStateChanges) {
    SceneObject* root = Build(R"({"name": "Root", "components": [
        {"type": "Animator", "controller": "Resources/Anim/Controller", "speed": 0.5}],
        "children": [{"name": "Child"}]})");
    auto* animator = root->GetComponent<Animator>();
    auto* counter = root->AddComponent<AnimEventCounter>();
    ASSERT_TRUE(animator->HasController());
    EXPECT_EQ(animator->DefaultState(), "Spin");
    Run(60); // global 0.5 × state 2: one second of clip a second
    AnimatorStateInfo info = animator->GetCurrentStateInfo();
    EXPECT_TRUE(info.IsName("Spin"));
    // The info reports the state's own speed, not its product with the animator's 0.5.
    EXPECT_FLOAT_EQ(info.speed, 2);
    EXPECT_TRUE(info.loop);
    EXPECT_NEAR(info.normalizedTime, 1, 1e-3f); // a looping state counts on past 1
    Run(30);
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 1.5f, 1e-3f);
    // At 1.5 passes the pose is taken from the middle of the second pass, although the reported
    // time keeps the whole passes.
    EXPECT_NEAR(root->GetTransform().LocalRotation(), 180, 0.5f);
    EXPECT_EQ(counter->Count("Tock"), 2);

    animator->Play("Move", 0, 0.25f);
    animator->SetSpeed(1);
    Run(1);
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Move"));
    // The first frame after Play already advances the clip, hence one frame of 1/60 on top of the
    // 0.25 start.
    EXPECT_NEAR(animator->GetCurrentStateInfo().normalizedTime, 0.25f + 1.0f / 60.0f, 1e-4f);
    EXPECT_EQ(counter->Count("Hit"), 0); // started past the event at 0

    animator->Play("Nothing"); // unknown: logged, nothing changes
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Move"));
    EXPECT_EQ(Log::WarningCount(), 1);
}

TEST_F(AnimTest, ControllerRestartsItsDefaultStateWhenReactivated) {
    SceneObject* root = Build(kAnimatorTemplate);
    auto* animator = root->GetComponent<Animator>();
    Run(90);
    // Leaves the animator in a state other than the default, so that finding Move again later
    // proves a restart.
    animator->Play("Spin");
    Run(10);
    root->SetActive(false);
    Run(10);
    root->SetActive(true);
    // No frame runs between activation and these checks, so the restart has to happen inside
    // SetActive.
    EXPECT_TRUE(animator->GetCurrentStateInfo().IsName("Move"));
    EXPECT_FLOAT_EQ(animator->GetCurrentStateInfo().normalizedTime, 0);
}

// Each event of a looping clip fires once per pass, whatever the frame length.
TEST_F(AnimTest, LoopingClipEventsFireOncePerPass) {
    // The steps cover frames that divide a pass evenly, one that does not (0.3 s), and one so long
    // that a single frame crosses two pass boundaries.
    const float steps[] = {1.0f / 60.0f, 1.0f / 30.0f, 0.3f, 2.5f};
    for (float dt : steps) {
        // Gives each step length a new object and a counter at zero; objects from the previous
        // round are gone after this.
        Engine::Get().Reset();
        SceneObject* root = Build(R"({"name": "Spinner", "components": [
            {"type": "ClipAnimation", "clip": "Resources/Anim/Spin"}]})");
        auto* counter = root->AddComponent<AnimEventCounter>();
        // Rounds to whole frames: 150 at 1/60 s, 1 at 2.5 s. At 0.3 s it gives 8 frames or 2.4 s,
        // still past the last event at 2.25 s.
        const int frames = static_cast<int>(2.5f / dt + 0.5f);
        Run(frames, dt);
        // 2.5 s: passes start at 0, 1 and 2; the event at 0.25 s is met at 0.25, 1.25 and 2.25.
        EXPECT_EQ(counter->Count("Tick"), 3) << "frame of " << dt << " s";
        EXPECT_EQ(counter->Count("Tock"), 3) << "frame of " << dt << " s";
    }
}

TEST_F(AnimTest, ClipAnimationPlaysOnceThenRewinds) {
    SceneObject* root = Build(R"({"name": "Root", "components": [
        {"type": "ClipAnimation", "clip": "Resources/Anim/Move", "clips": ["Resources/Anim/Fade"]}],
        "children": [{"name": "Child"}]})");
    auto* anim = root->GetComponent<ClipAnimation>();
    auto* counter = root->AddComponent<AnimEventCounter>();
    ASSERT_NE(anim->DefaultClip(), nullptr);
    EXPECT_EQ(anim->DefaultClipName(), "Move");
    EXPECT_TRUE(anim->PlayAutomatically());
    // Automatic play takes effect during the build, before the first frame.
    EXPECT_TRUE(anim->IsPlaying("Move"));
    Run(30);
    ClipAnimationState* state = anim->GetState("Move");
    ASSERT_NE(state, nullptr);
    EXPECT_NEAR(state->NormalizedTime(), 0.5f, 1e-3f);
    EXPECT_EQ(state->Clip(), anim->DefaultClip());
    // 70 frames in all, about 1.17 s, so the clip has ended. The state's time goes back to 0, but
    // the pose is not applied again.
    Run(40);
    EXPECT_FALSE(anim->IsPlaying("Move"));
    EXPECT_FLOAT_EQ(state->NormalizedTime(), 0);                                // rewound
    EXPECT_FLOAT_EQ(root->Find("Child")->GetTransform().LocalPosition().x, 30); // the end frame stays
    EXPECT_EQ(counter->Count("Hit"), 3);

    // Play again: the events fire again, once each.
    ASSERT_TRUE(anim->Play("Move"));
    Run(70);
    EXPECT_EQ(counter->Count("Hit"), 6);
    EXPECT_FALSE(anim->Play("Nope"));
    EXPECT_EQ(anim->GetState("Nope"), nullptr);
}

TEST_F(AnimTest, ClipAnimationHoldsTheFirstFrameAtSpeedZero) {
    // Child starts at x = 7, a value the clip's first frame does not have, so an untouched child
    // can be told from one posed at time 0.
    SceneObject* root = Build(R"({"name": "Root", "components": [
        {"type": "ClipAnimation", "clip": "Resources/Anim/Move", "playAutomatically": false}],
        "children": [{"name": "Child", "transform": {"position": [7, 0]}}]})");
    auto* anim = root->GetComponent<ClipAnimation>();
    Run(5);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(root->Find("Child")->GetTransform().LocalPosition().x, 7); // untouched

    ClipAnimationState* state = anim->GetState("Move");
    state->SetNormalizedTime(0);
    anim->Play("Move");
    state->SetSpeed(0);
    // A clip at speed 0 counts as playing and still writes its pose, which moves x from 7 to 0.
    Run(20);
    EXPECT_TRUE(anim->IsPlaying("Move"));
    EXPECT_FLOAT_EQ(root->Find("Child")->GetTransform().LocalPosition().x, 0);

    state->SetNormalizedTime(15.0f / 30.0f); // frame 15
    Run(1);
    EXPECT_FLOAT_EQ(root->Find("Child")->GetTransform().LocalPosition().x, 15);
    // From 0.5 s, one more second of frames passes the end, so the clip stops by itself.
    state->SetSpeed(1);
    Run(60);
    EXPECT_FALSE(anim->IsPlaying("Move"));
}

TEST_F(AnimTest, ColourAlphaAndActiveCurves) {
    SceneObject* root = Build(R"({"name": "Root", "components": [
        {"type": "ClipAnimation", "clip": "Resources/Anim/Fade"}],
        "children": [{"name": "Child"}]})");
    auto* tint = root->Find("Child")->AddComponent<TintedThing>();
    // Targets are bound when a clip starts: play again now that the colour target exists.
    root->GetComponent<ClipAnimation>()->Play("FadeOut");
    Run(15); // 0.25 s
    EXPECT_NEAR(tint->color.a, 0.5f, 0.01f);
    // An alpha curve leaves the other channels as they were.
    EXPECT_FLOAT_EQ(tint->color.r, 1);
    EXPECT_TRUE(root->Find("Child")->ActiveSelf());
    // 35 frames in all, about 0.58 s: the alpha has reached 0 and the active curve has switched
    // the child off.
    Run(20);
    EXPECT_FLOAT_EQ(tint->color.a, 0);
    EXPECT_FALSE(root->Find("Child")->ActiveSelf());
}
