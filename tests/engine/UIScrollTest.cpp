/*
 * Exercises vertical scrolling, both by setting the position and by simulated drags. Every test
 * starts from the same scene: 900 units of content in a 300-unit viewport, which leaves 600 to
 * scroll, with one button row near the top. Position 1 shows the top and 0 the bottom, and the
 * content's anchored y is the distance scrolled, from 0 to 600. Drags are in screen pixels, where
 * upward means a smaller y.
 */
#include "UITestSupport.h"

#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>
#include <vector>

using namespace eng;

namespace {

class UIScrollTest : public UITest {
protected:
    void SetUp() override {
        // This override replaces the base set-up, so it has to be called explicitly, before the
        // canvas is made.
        UITest::SetUp();
        Canvas* canvas = MakeCanvas("MainCanvas");
        // A 200 x 300 viewport over 900 units of content, shown from the top.
        view = Build(R"({"name":"Scroll View","rect":{"size":[200,300]},
            "components":[{"type":"Image","color":"#202020"},
                          {"type":"ScrollRect","viewport":"Viewport","content":"Viewport/Content"}],
            "children":[{"name":"Viewport","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
                "children":[{"name":"Content","rect":{"anchorMin":[0,1],"anchorMax":[1,1],
                    "pivot":[0.5,1],"size":[0,900]},
                    "children":[{"name":"Row","rect":{"anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1],
                        "position":[0,-10],"size":[180,80]},
                        "components":[{"type":"Image"},{"type":"Button"}]}]}]}]})",
                     &canvas->Object());
        scroll = view->GetComponent<ScrollRect>();
        content = view->Find("Viewport/Content")->GetComponent<RectTransform>();
        Frame();
    }
    SceneObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UIScrollTest, PositionSetIsReadBackAndMovesTheContent) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f); // built showing the top
    // 0.25 puts the content at y 450, 0 at 600 and 1 at 0. 0.6 has to stay last, because the check
    // after the loop expects it.
    const float cases[] = {0.25f, 0.0f, 1.0f, 0.6f};
    for (float v : cases) {
        scroll->SetVerticalNormalizedPosition(v);
        EXPECT_NEAR(scroll->VerticalNormalizedPosition(), v, 1e-4f);
        // 600 units are hidden: at v the content's top stands (1 - v) * 600 above the viewport's top.
        EXPECT_NEAR(content->AnchoredPosition().y, (1 - v) * 600, 1e-3f);
    }
    Frame(); // layout keeps it
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.6f, 1e-4f);
}

TEST_F(UIScrollTest, OutOfRangeValuesAreClampedAndNaNIgnored) {
    scroll->SetVerticalNormalizedPosition(1.5f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
    scroll->SetVerticalNormalizedPosition(-3.0f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
    // The position is 0 from the clamp above and must stay so. A stored NaN would fail the check,
    // since NaN is near nothing.
    scroll->SetVerticalNormalizedPosition(std::numeric_limits<float>::quiet_NaN());
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(UIScrollTest, DraggingScrollsAndCancelsTheClickOfARowUnderThePointer) {
    int clicks = 0;
    std::vector<bool> releases; // cancelled or not, as the row's own handlers hear it
    SceneObject* row = view->Find("Viewport/Content/Row");
    row->GetComponent<Button>()->AddClickListener([&] { ++clicks; });
    row->AddComponent<EventTrigger>()->AddListener(
        EventTrigger::Type::PointerUp, [&](const PointerEvent& e) { releases.push_back(e.cancelled); });
    // Without inertia the content stays where the release leaves it, so the distance can be
    // checked as exactly 100.
    scroll->inertia = false;
    // The row is 10 below the viewport's top (screen y 362) and 80 high.
    Press({288, 400});
    Move({288, 350});
    Move({288, 300}); // 100 pixels up: the content follows upward
    Release({288, 300});
    // The press landed on the row, which spans screen y 372..452, but the drag took the gesture
    // over, so its button must not click.
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(content->AnchoredPosition().y, 100, 1e-3f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f - 100.0f / 600.0f, 1e-3f);
    // Without a drag the row clicks.
    scroll->SetVerticalNormalizedPosition(1);
    // With the content back at the top and no motion left, y 400 is on the row again and the next
    // press is a plain tap.
    scroll->StopMovement();
    Press({288, 400});
    Release({288, 400});
    EXPECT_EQ(clicks, 1);
    // The first release ended a drag and reaches the row marked cancelled; the second ended a tap
    // and does not.
    EXPECT_EQ(releases, (std::vector<bool>{true, false})) << "the scroll's release ends no click";
}

// Inertia is left as the scene has it. The drag covers 40 pixels, and the content has to travel
// further after the release without passing its end at 600.
TEST_F(UIScrollTest, AFlingGlidesOnAndSlowsToAStop) {
    Press({288, 400});
    Move({288, 380});
    Move({288, 360});
    Release({288, 360});
    float atRelease = content->AnchoredPosition().y;
    for (int i = 0; i < 10; ++i)
        Frame();
    float later = content->AnchoredPosition().y;
    EXPECT_GT(later, atRelease);
    for (int i = 0; i < 600; ++i)
        Frame();
    // Compared exactly: the glide has to end at zero, not just become very slow.
    EXPECT_EQ(scroll->Velocity(), 0.0f);
    EXPECT_GT(content->AnchoredPosition().y, later);
    EXPECT_LE(content->AnchoredPosition().y, 600.0f + 1e-3f);
}

// The content already shows its top, so pulling it 200 pixels down must leave the position at 1.
TEST_F(UIScrollTest, DragStopsAtTheEnds) {
    scroll->inertia = false;
    Press({288, 400});
    Move({288, 600}); // pull down past the top: nothing to show above
    Release({288, 600});
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
}

TEST_F(UIScrollTest, ContentOutsideTheViewportTakesNoHits) {
    // Scrolled 40 units, the row spans screen y 332..412 and the viewport starts at 362.
    scroll->SetVerticalNormalizedPosition(1 - 40.0f / 600.0f);
    Frame();
    // y 340 is inside the row but above the viewport, so nothing is hit there; y 380 is inside
    // both.
    EXPECT_EQ(UISystem::Get()->Raycast({288, 340}), nullptr);
    ASSERT_NE(UISystem::Get()->Raycast({288, 380}), nullptr);
    EXPECT_EQ(UISystem::Get()->Raycast({288, 380})->Name(), "Row");
}

} // namespace
