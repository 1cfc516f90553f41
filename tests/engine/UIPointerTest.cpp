/*
 * Drives a simulated pointer over small UI scenes and checks which objects receive events and in
 * what order. Press, Move and Release take screen pixels with y growing downward, while objects
 * are placed in canvas units with y growing upward. Targets append what they hear to one journal
 * per test, which is compared as a whole or by its first entry. Other tests ask the raycast
 * directly or count a button's clicks.
 */
#include "UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

class UIPointerTest : public UITest {
protected:
    // An image with an event trigger that writes every event it gets into the journal.
    SceneObject* Target(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size,
                        bool raycast = true) {
        SceneObject* o = Engine::Get().CreateObject(name, parent);
        auto* rect = o->AddComponent<RectTransform>();
        rect->size = size;
        rect->SetAnchoredPosition(at);
        o->AddComponent<Image>()->raycastTarget = raycast;
        auto* t = o->AddComponent<EventTrigger>();
        const std::pair<EventTrigger::Type, const char*> kinds[] = {
            {EventTrigger::Type::PointerEnter, "enter"},
            {EventTrigger::Type::PointerDown, "down"},
            {EventTrigger::Type::PointerUp, "up"},
            {EventTrigger::Type::PointerExit, "exit"},
            {EventTrigger::Type::PointerClick, "click"}};
        // The listeners run after this call has returned, so each holds its own copy of the name
        // and the word. Through `this` they write to the fixture's journal, which has to exist
        // whenever an event fires.
        for (auto [type, word] : kinds)
            t->AddListener(type, [this, name, w = std::string(word)](const PointerEvent&) {
                journal.push_back(name + ":" + w);
            });
        return o;
    }
    std::vector<std::string> journal;
};

// The 576 x 1024 screen's centre is canvas (0, 0).
constexpr Vec2 kCentre{288, 512};
// 388 pixels below the centre, which is canvas (0, -388). A 100 x 100 target at the origin spans
// screen y 462..562, so this point is well off it.
constexpr Vec2 kAway{288, 900};

// Leaving the target during a press does not forfeit the click: press and release both land on A,
// so the click follows the up. Coming back gives a second enter but no second down.
TEST_F(UIPointerTest, PressDragOffDragBackAndReleaseKeepsTheEventOrder) {
    Canvas* canvas = MakeCanvas("MainCanvas");
    Target("A", &canvas->Object(), {0, 0}, {100, 100});
    Frame();
    Press(kCentre);
    Move(kAway);
    Move(kCentre);
    Release(kCentre);
    std::vector<std::string> expected = {"A:enter", "A:down", "A:exit", "A:enter", "A:up", "A:click"};
    EXPECT_EQ(journal, expected);
}

// The pointer rests; the hit is only looked for again when the scene changes, and then it is.
TEST_F(UIPointerTest, ARestingPointerMeetsATargetThatAppearsUnderIt) {
    Canvas* canvas = MakeCanvas("MainCanvas");
    SceneObject* a = Target("A", &canvas->Object(), {0, 0}, {100, 100});
    a->SetActive(false);
    Move(kAway); // a pointer seen to move, whatever the last test left
    Move(kCentre);
    Frame();
    Frame();
    EXPECT_TRUE(journal.empty());
    a->SetActive(true);
    // There is no Move here: the enter has to come from the frame alone, with the pointer still at
    // the centre.
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:enter"}));
    a->GetComponent<RectTransform>()->SetAnchoredPosition({0, 300}); // moved away from the pointer
    // 300 canvas units up puts A at screen y 162..262, clear of the pointer at y 512.
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:enter", "A:exit"}));
}

// The up goes to A, which took the press, although B is under the pointer by then. B hears its
// enter and nothing more, and no click is expected on either, since press and release landed on
// different targets.
TEST_F(UIPointerTest, ReleaseOffTheTargetGivesUpButNoClick) {
    Canvas* canvas = MakeCanvas("MainCanvas");
    Target("A", &canvas->Object(), {0, 0}, {100, 100});
    // Centred on kAway, so the drag ends on another target rather than on empty screen.
    Target("B", &canvas->Object(), {0, -388}, {100, 100});
    Frame();
    Press(kCentre);
    Move(kAway);
    Release(kAway);
    std::vector<std::string> expected = {"A:enter", "A:down", "A:exit", "B:enter", "A:up"};
    EXPECT_EQ(journal, expected);
}

struct StackCase {
    // Also becomes the test's name suffix, so it has to be unique and made of letters, digits or
    // underscores.
    const char* name;
    bool coverTakesHits;  // the element drawn over A
    int coverCanvasOrder; // sorting order of the canvas holding the cover (A's canvas is 0)
    const char* expectedFirst;
};

// Takes Target and the journal from UIPointerTest and adds GetParam, so each StackCase runs as a
// test of its own.
class UIPointerStackTest : public UIPointerTest, public ::testing::WithParamInterface<StackCase> {};

INSTANTIATE_TEST_SUITE_P(Covers, UIPointerStackTest,
                         ::testing::Values(StackCase{"CoverOnTopTakesThePress", true, 5, "Cover:enter"},
                                           StackCase{"CoverThatTakesNoHitsLetsThePointerThrough", false, 5,
                                                     "A:enter"},
                                           StackCase{"CanvasSortedBelowIsHitLast", true, -5, "A:enter"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(UIPointerStackTest, TopmostElementThatTakesHitsGetsThePointer) {
    const StackCase c = GetParam();
    Canvas* lower = MakeCanvas("Lower", 0);
    Canvas* upper = MakeCanvas("Upper", c.coverCanvasOrder);
    Target("A", &lower->Object(), {0, 0}, {100, 100});
    // Shares A's centre and is larger, so the press point lies in both. Only the canvas order and
    // the raycast flag decide: at order 5 the cover wins if it takes hits, at -5 it loses although
    // it does.
    Target("Cover", &upper->Object(), {0, 0}, {300, 300}, c.coverTakesHits);
    Frame();
    Press(kCentre);
    // front() on an empty vector is undefined, so the test stops here if nothing was hit.
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), c.expectedFirst);
}

// A spans screen x 238..338 and B 258..358. The centre, x 288, is in both and goes to B, added
// later; x 243 is in A alone. A point over nothing gives null.
TEST_F(UIPointerTest, LaterSiblingDrawsOverAndTakesTheHit) {
    Canvas* canvas = MakeCanvas("MainCanvas");
    Target("A", &canvas->Object(), {0, 0}, {100, 100});
    Target("B", &canvas->Object(), {20, 0}, {100, 100});
    Frame();
    EXPECT_EQ(UISystem::Get()->Raycast(kCentre)->Name(), "B");
    EXPECT_EQ(UISystem::Get()->Raycast({288 - 45, 512})->Name(), "A");
    EXPECT_EQ(UISystem::Get()->Raycast({10, 10}), nullptr);
}

// The icon covers the press point and is drawn over A, but has no trigger of its own, so A hears
// the whole sequence, once.
TEST_F(UIPointerTest, ImageWithoutHandlerPassesEventsToItsParentHandler) {
    Canvas* canvas = MakeCanvas("MainCanvas");
    SceneObject* a = Target("A", &canvas->Object(), {0, 0}, {200, 200});
    SceneObject* icon = Engine::Get().CreateObject("Icon", a);
    icon->AddComponent<RectTransform>()->size = {50, 50};
    icon->AddComponent<Image>();
    Frame();
    Press(kCentre);
    Release(kCentre);
    std::vector<std::string> expected = {"A:enter", "A:down", "A:up", "A:click"};
    EXPECT_EQ(journal, expected);
}

TEST_F(UIPointerTest, ButtonClicksOnlyWhileInteractable) {
    Canvas* canvas = MakeCanvas("MainCanvas");
    SceneObject* o = Build(R"({"name":"Ok","rect":{"size":[120,60]},
                              "components":[{"type":"Image","color":"#ff8800"},{"type":"Button"}]})",
                           &canvas->Object());
    auto* button = o->GetComponent<Button>();
    int clicks = 0;
    button->AddClickListener([&] { ++clicks; });
    Frame();
    Press(kCentre);
    EXPECT_TRUE(button->IsPressed());
    Release(kCentre);
    EXPECT_EQ(clicks, 1);
    button->SetInteractable(false);
    // The same gesture that clicked before must now leave the count at 1.
    Press(kCentre);
    Release(kCentre);
    EXPECT_EQ(clicks, 1);
    Vec2 tap;
    ASSERT_TRUE(Engine::Get().LocateOnScreen(*o, tap));
    EXPECT_EQ(tap, kCentre);
}

TEST_F(UIPointerTest, InactiveOrDestroyedTargetTakesNothing) {
    Canvas* canvas = MakeCanvas("MainCanvas");
    SceneObject* a = Target("A", &canvas->Object(), {0, 0}, {100, 100});
    Frame();
    a->SetActive(false);
    Press(kCentre);
    Release(kCentre);
    EXPECT_TRUE(journal.empty());
    a->SetActive(true);
    // No Frame is called after reactivating A: the press has to bring both the enter and the down.
    Press(kCentre);
    Engine::Get().Destroy(a); // gone before the release: nothing dangles
    Frame();
    // A is gone, so neither exit, up nor click may follow its down.
    Release(kCentre);
    std::vector<std::string> expected = {"A:enter", "A:down"};
    EXPECT_EQ(journal, expected);
}

} // namespace
