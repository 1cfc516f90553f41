/*
 * Feeds made-up input to the shared TouchManager and checks both its own touch state and what it
 * hands to its receivers. A typical test creates receivers, runs one frame so that they register,
 * feeds input, then runs another frame and looks at the result. Recording receivers show the raw
 * flags and the call order, while the button and flick tests check what those classes make of
 * them. Disabling rules belong to the manager and are held by name, so the fixture resets class
 * state before each test.
 */
#include "framework/device/TouchManager.h"
#include "framework/device/KelTouchButton.h"
#include "framework/device/KelTouchControll.h"
#include "framework/device/KelTouchFlick.h"

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/platform/Input.h"
#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

using eng::Engine;
using eng::Input;

namespace {

// A receiver that records what the manager hands it each frame.
class RecordingTouch : public KelTouch {
public:
    struct Call {
        bool touch, begin, back;
    };
    std::vector<Call> calls;
    // Keeps the three flags and drops the position. The name goes into a list shared by all
    // recording receivers, because separate call lists could not show the order between them.
    void UpdateCallByTouchManager(bool t, bool b, bool k, float, float) override {
        calls.push_back({t, b, k});
        Order().push_back(GetName());
    }
    // The names of every receiver called, in the order the manager called them.
    static std::vector<std::string>& Order() {
        // This list lives until the program ends and the fixture does not clear it, so a test that
        // compares it must clear it first.
        static std::vector<std::string> s_order;
        return s_order;
    }
};

// Without a camera, touch positions reach receivers as screen pixels, which keeps the geometry plain.
class TouchTest : public ::testing::Test {
protected:
    void SetUp() override { eng::ClassState::ResetAll(); }
    void TearDown() override {
        Engine::Get().Reset();
        Input::Reset();
    }
    // One frame: input, then the manager (as the system root does first), then the behaviours.
    static void Frame() {
        // Tests feed input before calling Frame, and the manager runs ahead of the behaviours, so
        // a button has already been told of a press when its own update comes in the same frame.
        Input::BeginFrame();
        TouchManager::Instance().OnUpdate();
        Engine::Get().Frame(1.0f / 60.0f);
    }
    // Sets up a receiver completely before its first frame. The z of pos decides the calling
    // order, while pri is the separate number that disabling rules compare. The touch rectangle
    // lies around the position: at x 50 a width of 100 covers 0 to 100.
    template <class T> static T* Receiver(const char* name, eng::Vec3 pos, int pri = 0) {
        auto* o = Engine::Get().CreateObject(name);
        o->GetTransform().SetLocalPosition(pos);
        auto* t = o->AddComponent<T>();
        t->SetName(name);
        t->touchPriority(pri);
        t->SetTouchRect({0, 0, 100, 100});
        return t;
    }
};

TEST_F(TouchTest, PressThenReleaseInConsecutiveFrames) {
    TouchManager& tm = TouchManager::Instance();
    Frame();
    Input::FeedDown({30, 40});
    Frame();
    EXPECT_TRUE(tm.IsTouch());
    EXPECT_TRUE(tm.IsTouchBegin());
    // A press has no earlier point to measure from, so its first frame reports no movement.
    EXPECT_EQ(tm.GetInputVector(), (eng::Vec2{0, 0}));
    Input::FeedMove({35, 50});
    Frame();
    // From (30, 40) to (35, 50) is (5, 10). The frame's movement and the distance from the press
    // agree here because there has been only one move.
    EXPECT_EQ(tm.GetInputVector(), (eng::Vec2{5, 10}));
    EXPECT_EQ(tm.GetInputVectorFromPushLocation(), (eng::Vec2{5, 10}));
    Input::FeedUp({35, 50});
    Frame();
    EXPECT_FALSE(tm.IsTouch());
    EXPECT_EQ(tm.GetInputVector(), (eng::Vec2{0, 0}));
    EXPECT_EQ(tm.GetInputVectorFromPushLocation(), (eng::Vec2{0, 0}));
    // The live vectors drop to zero on release, but the saved one keeps the last drag, so code
    // that runs after the release can still read it.
    EXPECT_EQ(tm.GetSaveInputVectorFromPushLocation(), (eng::Vec2{5, 10}));
    EXPECT_FLOAT_EQ(tm.GetInputTargetPosition().x, 35); // kept after the release
}

TEST_F(TouchTest, ReceiversAreCalledInPriorityKeyOrder) {
    auto* high = Receiver<RecordingTouch>("high", {0, 0, 5});
    auto* mid = Receiver<RecordingTouch>("mid", {0, 0, 0});
    auto* low = Receiver<RecordingTouch>("low", {0, 0, -5});
    Frame(); // first frames register them by world z
    ASSERT_EQ(TouchManager::Instance().PriorityKeys(), (std::vector<float>{-5, 0, 5}));
    RecordingTouch::Order().clear();
    Frame();
    EXPECT_EQ(RecordingTouch::Order(), (std::vector<std::string>{"low", "mid", "high"}));
    Engine::Get().Destroy(&mid->Object());
    // Removing the middle receiver must leave the ones on either side of it findable by name.
    EXPECT_EQ(TouchManager::Instance().GetTouch("high"), high);
    EXPECT_EQ(TouchManager::Instance().GetTouch("low"), low);
    Engine::Get().Destroy(&high->Object());
    Frame();
    EXPECT_NE(TouchManager::Instance().GetTouch("high"), nullptr); // the dummy, never pressed
    EXPECT_NE(TouchManager::Instance().GetTouch("high"), high);
    // The cast holds only because nobody has this name and the dummy is a button. A name held by
    // another kind of receiver would make it invalid.
    EXPECT_FALSE(static_cast<KelTouchButton*>(TouchManager::Instance().GetTouch("nobody"))->IsButtonPush());
}

// The receiver for a name nobody has is a real, inert button: every call on it is safe.
TEST_F(TouchTest, TheDummyReceiverIsSafeToUse) {
    KelTouch* dummy = KelTouchControll::GetTouch("unknown");
    ASSERT_NE(dummy, nullptr);
    EXPECT_FALSE(dummy->IsActive());
    EXPECT_EQ(dummy->GetParent(), nullptr);
    EXPECT_EQ(dummy->GetChildGameObjectCount(), 0);
    EXPECT_FLOAT_EQ(dummy->GetPosition().x, 0);
    Input::SetState({10, 10}, true, true, false, false);
    Frame();
    EXPECT_FALSE(static_cast<KelTouchButton*>(dummy)->IsButtonPush());
    // An unknown name gives back the same pointer a frame later.
    EXPECT_EQ(KelTouchControll::GetTouch("unknown"), dummy);
}

TEST_F(TouchTest, BackKeyReachesOnlyBackKeyReceivers) {
    auto* plain = Receiver<RecordingTouch>("plain", {0, 0, 0});
    auto* back = Receiver<RecordingTouch>("back", {0, 0, 1});
    back->backKeyEnable(true);
    Frame();
    // Drops the calls from the setup frame, so index 0 below is the frame with the back key.
    plain->calls.clear();
    back->calls.clear();
    Input::FeedBack();
    Frame();
    ASSERT_EQ(plain->calls.size(), 1u);
    EXPECT_FALSE(plain->calls[0].touch);
    EXPECT_FALSE(plain->calls[0].back);
    // The begin flag reaches even a receiver that does not take the back key. A receiver must
    // therefore test touch as well, as begin alone does not mean it was pressed.
    EXPECT_TRUE(plain->calls[0].begin);
    EXPECT_TRUE(back->calls[0].touch);
    EXPECT_TRUE(back->calls[0].back);
}

// One rule and one receiver: the kind of rule and its threshold, the receiver's priority, and
// whether the rule should keep touches from it.
struct RuleCase {
    const char* kind;
    int threshold;
    int pri;
    bool disabled;
};

class TouchRuleTest : public TouchTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(TouchRuleTest, DisablesByPriority) {
    const RuleCase& c = GetParam();
    // Copied into a string so that == compares the text and not the pointers. The kind "None"
    // matches no branch and leaves the manager without a rule.
    std::string kind = c.kind;
    if (kind == "GreaterThan")
        KelTouchControll::TouchDisableGreaterThanPriority("r", c.threshold);
    else if (kind == "LessThan")
        KelTouchControll::TouchDisableLessThanPriority("r", c.threshold);
    else if (kind == "Less")
        KelTouchControll::TouchDisableLessPriority("r", c.threshold);
    // The rule is set before the receiver exists, so it has to apply to receivers that register
    // later.
    auto* t = Receiver<RecordingTouch>("t", {0, 0, 0}, c.pri);
    Frame();
    Input::FeedDown({10, 10});
    Frame();
    ASSERT_FALSE(t->calls.empty());
    EXPECT_EQ(t->calls.back().touch, !c.disabled);
}

// The cases sit on each side of a threshold of 10. GreaterThan and LessThan both include the
// threshold itself, so priority 10 is disabled by either, while 9 escapes the first and 11 the
// second. Less is strict: 9 is disabled and 10 is not.
INSTANTIATE_TEST_SUITE_P(Cases, TouchRuleTest,
                         ::testing::Values(RuleCase{"GreaterThan", 10, 10, true},
                                           RuleCase{"GreaterThan", 10, 9, false},
                                           RuleCase{"LessThan", 10, 10, true},
                                           RuleCase{"LessThan", 10, 11, false}, RuleCase{"Less", 10, 9, true},
                                           RuleCase{"Less", 10, 10, false}, RuleCase{"None", 0, 0, false},
                                           RuleCase{"None", 0, -1, false},
                                           // A negative priority is disabled by any rule at all.
                                           RuleCase{"GreaterThan", 10, -1, true}));

TEST_F(TouchTest, AStartForgetsTheReceiversAndRulesOfAnEarlierRun) {
    Receiver<RecordingTouch>("old", {0, 0, 7});
    // With threshold 0 this rule would also disable the fresh receiver below, whose priority is 0,
    // so the final check fails if the rule survives Initialize.
    KelTouchControll::TouchDisableGreaterThanPriority("old rule", 0);
    Frame();
    Engine::Get().Reset();
    TouchManager::Instance().Initialize();
    EXPECT_EQ(TouchManager::Instance().RuleCount(), 0u);
    auto* fresh = Receiver<RecordingTouch>("fresh", {0, 0, 3});
    Frame();
    EXPECT_EQ(TouchManager::Instance().PriorityKeys(), (std::vector<float>{3}));
    Input::FeedDown({10, 10});
    Frame();
    ASSERT_FALSE(fresh->calls.empty());
    EXPECT_TRUE(fresh->calls.back().touch) << "a rule of the earlier run still applies";
}

TEST_F(TouchTest, ARuleSetTwiceUnderOneNameIsReplaced) {
    TouchManager& tm = TouchManager::Instance();
    size_t before = tm.RuleCount();
    KelTouchControll::TouchDisableGreaterThanPriority("a", 10);
    // The second rule is of another kind, which shows that the name alone decides what is
    // replaced.
    KelTouchControll::TouchDisableLessPriority("a", 3);
    EXPECT_EQ(tm.RuleCount(), before + 1);
    KelTouchControll::TouchDisablePriorityClear("a");
    EXPECT_EQ(tm.RuleCount(), before);
}

// Steps: 'd' press at (x), 'm' move to (x), 'u' release; the button covers x in [0, 100].
struct ButtonCase {
    // Becomes the end of the test's name, so it must be unique and made of characters GoogleTest
    // accepts there, without spaces.
    const char* name;
    // push and up need one entry for each step, as the test reads them by the step's index.
    std::vector<std::pair<char, float>> steps;
    std::vector<bool> push; // after each step
    std::vector<bool> up;
};

class TouchButtonTest : public TouchTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(TouchButtonTest, ReportsPushAndUp) {
    const ButtonCase& c = GetParam();
    auto* b = Receiver<KelTouchButton>("b", {50, 50, 0});
    Frame();
    for (size_t i = 0; i < c.steps.size(); ++i) {
        auto [kind, x] = c.steps[i];
        if (kind == 'd')
            Input::FeedDown({x, 50});
        else if (kind == 'm')
            Input::FeedMove({x, 50});
        else if (kind == 'u')
            Input::FeedUp({x, 50});
        // A step of '-' feeds nothing and only lets a frame pass, which shows that IsButtonUp
        // lasts for a single frame.
        Frame();
        EXPECT_EQ(b->IsButtonPush(), c.push[i]) << "step " << i;
        EXPECT_EQ(b->IsButtonUp(), c.up[i]) << "step " << i;
    }
}

// A push must begin on the button and stay there. Sliding out to 150 ends it without an up, and
// coming back to 60 does not revive it. A press that begins at 150 never becomes a push, even when
// it is released at 50.
INSTANTIATE_TEST_SUITE_P(Cases, TouchButtonTest,
                         ::testing::Values(ButtonCase{"InsideInside",
                                                      {{'d', 50}, {'m', 60}, {'u', 60}, {'-', 0}},
                                                      {true, true, false, false},
                                                      {false, false, true, false}},
                                           ButtonCase{"SlideOutAndBack",
                                                      {{'d', 50}, {'m', 150}, {'m', 60}, {'u', 60}},
                                                      {true, false, false, false},
                                                      {false, false, false, false}},
                                           ButtonCase{"PressOutsideSlideIn",
                                                      {{'d', 150}, {'m', 50}, {'u', 50}},
                                                      {false, false, false},
                                                      {false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchTest, DisabledButtonDropsAHeldPressWithoutUp) {
    auto* b = Receiver<KelTouchButton>("b", {50, 50, 0});
    Frame();
    Input::FeedDown({50, 50});
    Frame();
    ASSERT_TRUE(b->IsButtonPush());
    // Switching off the button itself cancels the press: neither this frame nor the later release
    // reports an up. A disabling rule behaves differently, as the next test shows.
    b->touchEnable(false);
    Frame();
    EXPECT_FALSE(b->IsButtonPush());
    Input::FeedUp({50, 50});
    Frame();
    EXPECT_FALSE(b->IsButtonUp());
}

TEST_F(TouchTest, DisableRuleEndsAHeldPressLikeARelease) {
    auto* b = Receiver<KelTouchButton>("b", {50, 50, 0}, 5);
    Frame();
    Input::FeedDown({50, 50});
    Frame();
    ASSERT_TRUE(b->IsButtonPush());
    // Priority 5 is above the threshold of 0, so the manager stops reporting the touch to the
    // button. The button takes that for the finger lifting and reports an up, though the press is
    // still held.
    KelTouchControll::TouchDisableGreaterThanPriority("b", 0);
    Frame();
    EXPECT_TRUE(b->IsButtonUp());
    KelTouchControll::TouchDisablePriorityClear("b");
}

TEST_F(TouchTest, BackKeyButtonPushesWhileHeldAndUpsAfter) {
    // The button lies at (500, 500) and no touch is fed, so the push can only come from the back
    // key.
    auto* b = Receiver<KelTouchButton>("b", {500, 500, 0});
    b->backKeyEnable(true);
    Frame();
    Input::FeedBack();
    Frame();
    EXPECT_TRUE(b->IsButtonPush());
    // One FeedBack lasts for one frame; the next frame, with nothing fed, already counts as the
    // release.
    Frame();
    EXPECT_TRUE(b->IsButtonUp());
}

TEST_F(TouchTest, FlickMeasuresTheDragFromThePress) {
    auto* f = Receiver<KelTouchFlick>("f", {0, 0, 0});
    Frame();
    Input::FeedDown({100, 100});
    Frame();
    Input::FeedMove({70, 140});
    Frame();
    // The vector runs from the current point back to the press: (100 - 70, 100 - 140) is (30,
    // -40), and its length is 50.
    EXPECT_EQ(f->GetFlickVector(), (eng::Vec2{30, -40}));
    EXPECT_FLOAT_EQ(f->GetFlickPow(), 50);
    Input::FeedUp({70, 140});
    Frame();
    EXPECT_FLOAT_EQ(f->GetFlickPow(), 0);
}

TEST_F(TouchTest, AButtonOutlivesItsPictureAndTintsNothing) {
    // The button tints its picture every frame; a picture removed before the button is let go of.
    eng::SceneObject* o = Engine::Get().CreateObject("b");
    o->GetTransform().SetLocalPosition({50, 50, 0});
    auto* sprite = o->AddComponent<eng::SpriteRenderer>();
    auto* b = o->AddComponent<KelTouchButton>();
    b->SetTouchRect({0, 0, 100, 100});
    b->Dark();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(sprite->GetColor().r, 0.5f);
    // From here on the test must not touch sprite either. The next frames would tint it, so they
    // show that the button copes without its picture and still takes presses.
    Engine::Get().Destroy(sprite);
    Frame();
    Input::FeedDown({50, 50});
    Frame();
    EXPECT_TRUE(b->IsButtonPush());
}

} // namespace
