/*
 * Drives KelUIButton through simulated pointer input and checks its callbacks, click state,
 * shading and sounds, and the events attached to it. A click runs the callbacks, fires the
 * collected events and puts the button into a state that waits for the result: a message taken, an
 * animation ended, a screen or a scene. Once the wait is over the button makes itself ready again,
 * unless automatic preparation is off. MakeButton has to come before the fixture's node and button
 * are used. Messages, group masks and named buttons live in static state of KelMessage and
 * KelSystem, outside the scene objects.
 */
#include "KelUIEventFixture.h"

#include "engine/platform/Resources.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/audio/AudioManager.h"
#include "framework/resource/KelResource.h"
#include "framework/ui/KelUIButton.h"
#include "framework/ui/KelUIEventStartAnimation.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using ButtonSeq = KelUIButton::Seq;

class KelUIButtonTest : public KelUIEventFixture {
protected:
    // A screen node with a 0.5 s clip "Spin" held at its start, and a 200 x 100 button at the
    // centre carrying `events` (JSON component objects, comma-separated).
    KelUIButton* MakeButton(const std::string& events = "", const std::string& buttonFields = "") {
        // The pieces are spliced in as raw text: buttonFields follows the type field directly, so
        // it must start with a comma, while events must not, as its comma is added here when it
        // isn't empty.
        std::string json = R"({"name": "Screen", "rect": {"size": [576, 1024]},
            "components": [{"type": "KelUI"},
                           {"type": "ClipAnimation", "clip": "Resources/Anim/Spin",
                               "playAutomatically": false}],
            "children": [{"name": "Button", "rect": {"size": [200, 100]},
                "components": [{"type": "Image"}, {"type": "KelUIButton")" +
                           buttonFields + "}" + (events.empty() ? "" : "," + events) + "]}]}";
        eng::SceneObject* screen = Build(json);
        node = screen->GetComponent<KelUI>();
        button = screen->FindChild("Button")->GetComponent<KelUIButton>();
        Run(2); // the events find their node and records
        return button;
    }
    // Both stay null until MakeButton runs. They point at components owned by the scene, so they
    // dangle once a test destroys the screen or the button.
    KelUI* node = nullptr;
    KelUIButton* button = nullptr;
};

const char* const kSend = R"({"type": "KelUIEventSendMessage", "m_Key": "Go", "m_Message": "1"})";
const char* const kStart = R"({"type": "KelUIEventStartAnimation", "m_StartAnimationName": "Spin"})";
const char* const kAdd = R"({"type": "KelUIEventAddUI", "m_AddPrefab": "Resources/Prefabs/UIEvents/Popup"})";
const char* const kScene = R"({"type": "KelUIEventChangeScene", "m_ChangeScene": "None"})";

// One row of the precedence table. In the mixed rows the winning event stands last, so a button
// that simply obeyed its first component would end in the wrong state.
struct PrecedenceCase {
    const char* name;
    std::vector<const char*> events;
    ButtonSeq after; // the state once the click is processed
};

// GoogleTest finds this through the argument's namespace and prints the row's name on a failure
// instead of its raw bytes.
void PrintTo(const PrecedenceCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the button fixture with GetParam, so the parameterized test can use MakeButton and Click
// like the others.
class KelUIButtonPrecedenceTest : public KelUIButtonTest,
                                  public ::testing::WithParamInterface<PrecedenceCase> {};

// The lambda at the end turns the row's name into the test's name, so names have to be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Clicks, KelUIButtonPrecedenceTest,
    ::testing::Values(PrecedenceCase{"NoEvents", {}, ButtonSeq::Default},
                      PrecedenceCase{"MessageOnly", {kSend}, ButtonSeq::MessageCheck},
                      PrecedenceCase{"AnimationOverMessage", {kSend, kStart}, ButtonSeq::AnimeCheck},
                      PrecedenceCase{"ScreenOverAnimation", {kStart, kSend, kAdd}, ButtonSeq::UICheck},
                      PrecedenceCase{
                          "SceneOverEverything", {kAdd, kStart, kSend, kScene}, ButtonSeq::SceneChange}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(KelUIButtonPrecedenceTest, StateAfterAClickFollowsThePrecedence) {
    const PrecedenceCase& c = GetParam();
    std::string events;
    bool scene = false, add = false;
    for (const char* e : c.events) {
        events += (events.empty() ? "" : ",") + std::string(e);
        // This compares addresses, not text. It works because the rows hold the very constants
        // declared above; a row with its own copy of the JSON would not be recognised.
        scene = scene || e == kScene;
        add = add || e == kAdd;
    }
    MakeButton(events);
    Click();
    // No further update may run before this check, since a button with nothing left to wait for
    // leaves the state on its next one.
    EXPECT_EQ(button->GetSeq(), c.after);
    EXPECT_TRUE(button->IsClick());
    // A scene change skips the screen events.
    EXPECT_EQ(node->QueuedRequestCount(), add && !scene ? 1u : 0u);
}

TEST_F(KelUIButtonTest, PlainClickIsSeenForOneUpdateThenTheButtonIsReady) {
    std::vector<std::string> journal;
    MakeButton();
    button->AddButtonDownCallback([&] { journal.push_back("down"); });
    button->AddButtonClickBeforeCallback([&] { journal.push_back("before"); });
    button->AddButtonClickAfterCallback([&] {
        journal.push_back("after");
        // Registered while the callbacks run: kept for the next click.
        button->AddButtonClickAfterCallback([&] { journal.push_back("late"); });
    });
    Press();
    EXPECT_TRUE(button->IsPush());
    EXPECT_EQ(journal, (std::vector<std::string>{"down"}));
    Release();
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "before", "after"}));
    EXPECT_TRUE(button->IsClick());
    EXPECT_FALSE(button->IsPush());
    // One update ends the click and, with automatic preparation on, takes the button from Default
    // to ButtonCheck.
    Step();
    EXPECT_FALSE(button->IsClick());
    EXPECT_EQ(button->GetSeq(), ButtonSeq::ButtonCheck);
    journal.clear();
    Click();
    // The "after" callback registers another "late" during this click too. That one is held back
    // in the same way, so "late" shows up once.
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "before", "after", "late"}));
}

TEST_F(KelUIButtonTest, WithoutAutoPrepareClicksAreIgnoredUntilPrepare) {
    int clicks = 0;
    MakeButton();
    button->AddButtonClickAfterCallback([&] { ++clicks; });
    Click();
    button->SetAutoPrepare(false); // the screen takes over after its first click
    Step();
    Click();
    Run(3);
    // The second click met a button still in Default and was dropped, not stored for later:
    // Prepare below does not bring it back.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->GetSeq(), ButtonSeq::Default);
    button->Prepare();
    Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(KelUIButtonTest, PressDraggedOffAndBackIsNoClick) {
    int clicks = 0;
    MakeButton();
    button->AddButtonClickAfterCallback([&] { ++clicks; });
    Press();
    Move(kAway);
    // Coming back over the button restores nothing: the press was spoiled when it left, even
    // though the shade stays until the release.
    Move(kCentre);
    EXPECT_GT(button->PressShade(), 0.0f); // still held: still shaded
    Release();
    Run(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsClick());
    // The press shade takes 0.1 s to fade, which is six updates. These, with the two above, are
    // enough for it to reach exactly 0.
    Run(6);
    EXPECT_EQ(button->PressShade(), 0.0f);
}

// What a release does after a press on a 200 x 100 button at the middle, by what moved between:
// a press carried off the button, or taken by a list's scroll, clicks nothing; one whose pointer
// stayed put clicks even when the button itself moved away under it (a card popping in); a
// tremble past the edge is still a tap.
TEST_F(KelUIButtonTest, AReleaseClicksUnlessThePressTravelled) {
    const std::string plain = R"({"name": "Plain", "rect": {"size": [576, 1024]},
        "children": [{"name": "Button", "rect": {"size": [200, 100]},
            "components": [{"type": "Image"}, {"type": "KelUIButton"}]}]})";
    // The same button as the first row of a list: its top 100 below the list's.
    const std::string listed = R"({"name": "List", "rect": {"size": [400, 300]},
        "components": [{"type": "Image"},
                       {"type": "ScrollRect", "viewport": "Viewport", "content": "Viewport/Content"}],
        "children": [{"name": "Viewport", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
            "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                "pivot": [0.5, 1], "size": [0, 900]},
                "children": [{"name": "Button", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                    "pivot": [0.5, 1], "position": [0, -100], "size": [200, 100]},
                    "components": [{"type": "Image"}, {"type": "KelUIButton"}]}]}]}]})";
    // One gesture and the clicks it should count. Pointer y grows downwards, and the button covers
    // x 188 to 388 and y 462 to 562 in both layouts.
    struct Case {
        const char* name;
        bool inList;
        eng::Vec2 press, release; // the pointer goes from one to the other in one move
        // Added to the anchored position, whose y grows upwards, unlike the pointer's. 300 takes
        // the button to y 162 to 262, well clear of a pointer at 512.
        float buttonMovesUp;      // layout units, between press and release
        unsigned clicks;
    };
    // The bottom edge is at 562, so a release at 565 is 3 outside and still a tap after 9 of
    // travel. On the list row, 5 of travel clicks but 22 does not, although 490 is still inside
    // the button: there the scroll has taken the press.
    const Case cases[] = {
        {"still", false, kCentre, kCentre, 0, 1},
        {"the button moved away under a still pointer", false, kCentre, kCentre, 300, 1},
        {"a tremble past the bottom edge", false, {288, 556}, {288, 565}, 0, 1},
        {"carried off", false, kCentre, {288, 700}, 0, 0},
        {"still, on a list row", true, kCentre, kCentre, 0, 1},
        {"a tremble on a list row", true, kCentre, {288, 507}, 0, 1},
        {"a scroll started on a list row", true, kCentre, {288, 490}, 0, 0},
    };
    for (const Case& c : cases) {
        eng::SceneObject* screen = Build(c.inList ? listed : plain);
        auto* b = screen->Find(c.inList ? "Viewport/Content/Button" : "Button")->GetComponent<KelUIButton>();
        ASSERT_NE(b, nullptr) << c.name;
        Run(2);
        Press(c.press);
        // The button moves after the press and before the pointer does, which keeps its own travel
        // apart from the pointer's.
        if (c.buttonMovesUp != 0) {
            auto* rect = b->Object().GetComponent<eng::RectTransform>();
            rect->SetAnchoredPosition(rect->AnchoredPosition() + eng::Vec2{0, c.buttonMovesUp});
        }
        Move(c.release);
        Release(c.release);
        Run(2);
        EXPECT_EQ(b->ClickCount(), c.clicks) << c.name;
        // The screen has to be gone before the next row builds a button on the same spot, or two
        // of them would lie under the pointer.
        eng::Engine::Get().Destroy(screen);
        Run(1);
    }
}

TEST_F(KelUIButtonTest, WaitsUntilItsMessageIsTaken) {
    MakeButton(kSend);
    Click();
    EXPECT_EQ(KelMessage::GetMessage("Go")->m_stMessage, "1");
    // Taken at once: ready on the next update.
    Step();
    EXPECT_EQ(button->GetSeq(), ButtonSeq::ButtonCheck);
    Click();
    Run(30); // nobody takes it: the button keeps waiting
    EXPECT_EQ(button->GetSeq(), ButtonSeq::MessageCheck);
    EXPECT_TRUE(button->IsClick());
    // Called for its effect alone: reading the message takes it away, and that is what the button
    // is waiting for.
    KelMessage::GetMessage("Go");
    Step();
    EXPECT_EQ(button->GetSeq(), ButtonSeq::ButtonCheck);
    EXPECT_FALSE(button->IsClick());
}

TEST_F(KelUIButtonTest, ClickWhileWaitingIsDropped) {
    MakeButton(std::string(kSend) + "," + kStart);
    Click();
    ASSERT_EQ(button->GetSeq(), ButtonSeq::AnimeCheck);
    // The first message is taken here so that one found at the end could only have come from the
    // second tap.
    KelMessage::GetMessage("Go");
    Click(); // a second tap while the animation runs
    ASSERT_TRUE(node->GetCAnimation("Spin")->IsPlaying());
    // 40 updates outlast the 30 of the clip. Had the second tap counted, a new "Go" would be
    // waiting by now.
    Run(40);
    EXPECT_EQ(button->GetSeq(), ButtonSeq::ButtonCheck);
    EXPECT_FALSE(KelMessage::ExistMessage("Go"));
    EXPECT_FALSE(node->GetCAnimation("Spin")->IsPlaying());
}

TEST_F(KelUIButtonTest, WaitsUntilItsAnimationEnds) {
    MakeButton(kStart);
    Click();
    ASSERT_EQ(button->GetSeq(), ButtonSeq::AnimeCheck);
    Run(25); // the clip lasts 0.5 s, 30 updates
    EXPECT_EQ(button->GetSeq(), ButtonSeq::AnimeCheck);
    int frames = 0;
    // The limit of 30 makes a button that never gets ready fail the test instead of hanging it.
    while (button->GetSeq() == ButtonSeq::AnimeCheck && frames < 30) {
        Step();
        ++frames;
    }
    EXPECT_EQ(button->GetSeq(), ButtonSeq::ButtonCheck);
    // 25 + 8 = 33 updates against a clip of 30, so the button may be ready only slightly after the
    // end.
    EXPECT_LE(frames, 8);
}

TEST_F(KelUIButtonTest, PausedAnimationHoldsTheButtonUntilContinued) {
    MakeButton(R"({"type": "KelUIEventStartAnimation", "m_StartAnimationName": "Spin",
                   "m_StartAnimationTag": "spin", "m_AnimationType": "PAUSE", "m_AnimationPauseFrame": 3})");
    Click();
    // Twice the clip's length. Without the pause at frame 3 the animation would have ended and let
    // the button go.
    Run(60);
    EXPECT_EQ(button->GetSeq(), ButtonSeq::AnimeCheck);
    KelUI::AnimationPtr spin = node->GetCAnimation("Spin");
    ASSERT_NE(spin, nullptr);
    EXPECT_TRUE(spin->IsPause());
    EXPECT_FLOAT_EQ(spin->GetPlayFrame(), 3);
    KelUI::ContinueAnimation(&node->Object(), "spin");
    // The clip goes on from frame 3, so what is left is shorter than its 30 updates and 40 are
    // enough.
    Run(40);
    EXPECT_EQ(button->GetSeq(), ButtonSeq::ButtonCheck);
}

TEST_F(KelUIButtonTest, MaskedGroupDropsEveryPointerEvent) {
    int clicks = 0;
    MakeButton("", R"(, "_buttonGroupName": "Menu")");
    button->AddButtonClickAfterCallback([&] { ++clicks; });
    // The mask is set before the pointer arrives, so the enter, the press and the release are all
    // dropped and neither shade starts.
    KelSystem::SetButtonEnableMaskInGroup("Menu", false);
    Press();
    Run(10);
    EXPECT_FALSE(button->IsPush());
    EXPECT_EQ(button->PressShade(), 0.0f);
    EXPECT_EQ(button->HoverShade(), 0.0f);
    Release();
    Step();
    EXPECT_EQ(clicks, 0);
    // Another group's mask does not matter.
    KelSystem::SetButtonEnableMaskInGroup("Menu", true);
    KelSystem::SetButtonEnableMaskInGroup("Other", false);
    // The earlier enter was lost under the mask. Moving away first lets this click begin with the
    // pointer coming in anew.
    Move(kAway);
    Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(KelUIButtonTest, MaskedWhilePressedStaysShadedAsPressed) {
    int clicks = 0;
    MakeButton();
    button->AddButtonClickAfterCallback([&] { ++clicks; });
    Press();
    KelSystem::SetButtonEnableMaskInGroup("", false);
    // The mask swallows the release as well, so the button never learns that the pointer went up.
    // It stays pushed at the full press shade of 0.2, and no click follows.
    Release();
    Run(20);
    EXPECT_TRUE(button->IsPush());
    EXPECT_NEAR(button->PressShade(), 0.2f, 1e-5f);
    EXPECT_EQ(clicks, 0);
    KelSystem::SetButtonEnableMaskInGroup("", true);
    // Reset is what clears the push; the release that would have done so is already lost.
    button->Reset();
    Step();
    EXPECT_FALSE(button->IsPush());
}

TEST_F(KelUIButtonTest, ShadeTimings) {
    MakeButton();
    auto* image = button->Object().GetComponent<eng::Image>();
    Move(kCentre); // enter
    // Move spends an update itself, so this makes five; the sixth, at 6 / 60 = 0.1 s, completes
    // the hover shade.
    Run(4);
    EXPECT_LT(button->HoverShade(), 0.05f);
    Step(); // 0.1 s
    EXPECT_NEAR(button->HoverShade(), 0.05f, 1e-5f);
    Press();
    // Press and these seven are eight updates. The ninth, at 9 / 60 = 0.15 s, brings the press
    // shade to its full 0.2.
    Run(7);
    EXPECT_LT(button->PressShade(), 0.2f - 1e-3f);
    Step(); // 0.15 s
    EXPECT_NEAR(button->PressShade(), 0.2f, 1e-5f);
    // Both shades are taken off white: 1 - 0.05 - 0.2 = 0.75. Alpha is left at 1.
    EXPECT_NEAR(image->color.r, 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(image->color.a, 1.0f);
    Release();
    Run(4);
    EXPECT_GT(button->PressShade(), 0.0f);
    Step(); // 0.1 s after the release
    EXPECT_NEAR(button->PressShade(), 0.0f, 1e-5f);
    Move(kAway);
    EXPECT_EQ(button->HoverShade(), 0.0f); // gone in the frame the pointer leaves
    EXPECT_FLOAT_EQ(image->color.r, 1.0f);
    button->SetDark(true);
    Step();
    // With both shades at 0, the dark setting alone halves the grey, and it takes an update to
    // reach the image.
    EXPECT_FLOAT_EQ(image->color.r, 0.5f);
}

TEST_F(KelUIButtonTest, FadeOffShadesNothing) {
    MakeButton("", R"(, "_fadeAnimation": false)");
    Move(kCentre);
    Press();
    Run(10);
    // The push is still tracked; it is just the shading that the field turns off.
    EXPECT_TRUE(button->IsPush());
    EXPECT_EQ(button->PressShade(), 0.0f);
    EXPECT_EQ(button->HoverShade(), 0.0f);
}

TEST_F(KelUIButtonTest, RegisteredByNameWhileItLives) {
    MakeButton("", R"(, "_buttonName": "Start")");
    EXPECT_EQ(KelSystem::GetKelUIButton("Start"), button);
    eng::Engine::Get().Destroy(&node->Object());
    Step();
    // The name must be given up along with the button, or the lookup would hand out a pointer to a
    // destroyed component.
    EXPECT_EQ(KelSystem::GetKelUIButton("Start"), nullptr);
}

TEST_F(KelUIButtonTest, ClickPlaysTheEventSoundAndTheSoundType) {
    if (!std::filesystem::exists(COOKIE_ASSET_DIR "/Resources/Audio/button34.ogg"))
        GTEST_SKIP() << "the built sounds are missing";
    // SDL's dummy driver takes the place of a sound device, so the test runs on machines without
    // one. It has to be chosen before SDL opens its audio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    eng::Resources::SetRoot(COOKIE_ASSET_DIR);
    KelResource::AddResObjectAudioWithGroup("UISD", "button34", "Resources/Audio/button34");
    KelResource::AddResObjectAudioWithGroup("UISD", "enter7", "Resources/Audio/enter7");
    KelResource::LoadGroup("UISD");
    // The third argument is the number that IsPlay is asked with below: 3 for the event's own
    // sound, 4 for Ok and 5 for Cancel.
    Top()->AddSound("UISD", "enter7", 3, 1);
    Top()->SetSoundOk("UISD", "button34", 4, 1);
    Top()->SetSoundCancel("UISD", "missing", 5, 1); // no such sound: nothing plays, nothing breaks
    MakeButton(R"({"type": "KelUIEventPlaySound", "m_SoundName": "enter7"})", R"(, "m_SoundType": "Ok")");
    Click();
    // One click starts two sounds: enter7 from the attached event and button34 from the button's
    // Ok type.
    EXPECT_TRUE(AudioManager::IsPlay(3));
    EXPECT_TRUE(AudioManager::IsPlay(4));
    button->m_SoundType = KelUIButton::SoundTypes::Cancel;
    button->PlaySound();
    EXPECT_FALSE(AudioManager::IsPlay(5));
}

TEST_F(KelUIButtonTest, TriggerOutlivingTheButtonIsHarmless) {
    MakeButton();
    // The object is fetched first, since the button can't be asked for it once destroyed. Only the
    // component goes; the object and its EventTrigger stay.
    eng::SceneObject& o = button->Object();
    eng::Engine::Get().Destroy(button);
    Step();
    EXPECT_EQ(o.GetComponent<KelUIButton>(), nullptr);
    Click(); // the trigger's listeners still run
    EXPECT_EQ(KelSystem::KelUIButtonCount(), 0u);
}

TEST_F(KelUIButtonTest, SpriteButtonIsDrawnAtTheShadeGreyWithFullAlpha) {
    eng::SceneObject* o = Build(R"({"name": "Sprite", "components": [
        {"type": "SpriteRenderer", "color": [1, 0.5, 0.5, 0.5]}, {"type": "KelUIButton"}]})",
                                &Top()->Object());
    auto* spr = o->GetComponent<eng::SpriteRenderer>();
    Step();
    // The colour from the JSON, tint and half alpha alike, is replaced by the button's grey, which
    // is white while nothing shades it.
    EXPECT_EQ(spr->GetColor(), (eng::Color{1, 1, 1, 1}));
    o->GetComponent<KelUIButton>()->SetDark(true);
    Step();
    EXPECT_EQ(spr->GetColor(), (eng::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_NE(o->GetComponent<eng::EventTrigger>(), nullptr); // added for the pointer
}

TEST_F(KelUIButtonTest, TouchEnableSwitchesThePointerOff) {
    int clicks = 0;
    MakeButton();
    button->AddButtonClickAfterCallback([&] { ++clicks; });
    EXPECT_TRUE(button->TouchEnable());
    button->SetTouchEnable(false);
    EXPECT_FALSE(button->TouchEnable());
    Click();
    EXPECT_EQ(clicks, 0);
    button->SetTouchEnable(true);
    Move(kAway);
    Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(KelUIButtonTest, EventsOfOtherTriggersAreNotCollected) {
    // Just A is collected: B and the animation event name another trigger, and C is disabled. The
    // trigger field takes a name or a number.
    MakeButton(R"({"type": "KelUIEventSendMessage", "m_Key": "A"},
                  {"type": "KelUIEventSendMessage", "m_Key": "B", "m_EventTrigger": "ANIMATION_FINISH"},
                  {"type": "KelUIEventSendMessage", "m_Key": "C", "enabled": false},
                  {"type": "KelUIEventStartAnimation", "m_StartAnimationName": "Spin",
                      "m_EventTrigger": 5})");
    EXPECT_EQ(button->SendMessageCount(), 1u);
    EXPECT_EQ(button->StartAnimationCount(), 0u);
    Click();
    EXPECT_TRUE(KelMessage::ExistMessage("A"));
    EXPECT_FALSE(KelMessage::ExistMessage("B"));
    EXPECT_FALSE(KelMessage::ExistMessage("C"));
}

// This test runs without the fixture, so it resets the engine and the static button state itself.
// Logging is muted because two of the rows are meant to be rejected.
TEST(KelUIButtonFieldsTest, EnumFieldsTakeNamesOrNumbersAndRejectTheRest) {
    eng::Engine::Get().Reset();
    eng::Log::SetQuiet(true);
    // The value goes into the JSON as it stands, so names carry their own quotes and numbers have
    // none. The type is compared just for rows that load.
    struct Case {
        const char* value;
        bool ok;
        KelUIButton::SoundTypes type;
    } cases[] = {{R"("Cancel")", true, KelUIButton::SoundTypes::Cancel},
                 {"3", true, KelUIButton::SoundTypes::Custom},
                 {R"("Loud")", false, KelUIButton::SoundTypes::None},
                 {"9", false, KelUIButton::SoundTypes::None}};
    for (const Case& c : cases) {
        eng::Value v;
        std::string error;
        ASSERT_TRUE(eng::Value::Parse(
            std::string(R"({"name": "B", "components": [{"type": "KelUIButton", "m_SoundType": )") + c.value +
                "}]}",
            v, error));
        eng::SceneObject* o = eng::TemplateLoader::InstantiateValue(v, "test", nullptr);
        // A bad enum value makes the loader refuse the whole object and return null; it does not
        // fall back to a default sound type.
        EXPECT_EQ(o != nullptr, c.ok) << c.value;
        if (o) {
            EXPECT_EQ(o->GetComponent<KelUIButton>()->m_SoundType, c.type) << c.value;
        }
    }
    eng::Engine::Get().Reset();
    KelSystem::ResetClassState();
    eng::Log::SetQuiet(false);
}

} // namespace
