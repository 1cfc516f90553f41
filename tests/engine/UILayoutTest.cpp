#include "UITestSupport.h"

#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {

struct ScreenCase {
    int width, height;
    float scale;     // screen pixels per canvas unit
    Vec2 canvasSize; // canvas units visible
};

class UILayoutTest : public UITest, public ::testing::WithParamInterface<ScreenCase> {};

// The reference layout is 576 x 1024; "expand" keeps all of it visible, so a tall phone shows
// more height (half of it is the 624 the play field frames) and a tablet more width.
INSTANTIATE_TEST_SUITE_P(Screens, UILayoutTest,
                         ::testing::Values(ScreenCase{1080, 2340, 1.875f, {576, 1248}},
                                           ScreenCase{1536, 2048, 2.0f, {768, 1024}},
                                           ScreenCase{576, 1024, 1.0f, {576, 1024}}));

TEST_P(UILayoutTest, ScaleAndAnchorsPlaceElementsOnTheScreen) {
    const ScreenCase sc = GetParam();
    Screen::SetSize(sc.width, sc.height);
    Canvas* canvas = MakeCanvas("MainCanvas");
    SceneObject* root = &canvas->Object();
    SceneObject* top = Build(R"({"name":"Top","rect":{"anchorMin":[0.5,1],"anchorMax":[0.5,1],"pivot":[0.5,1],
                                 "position":[0,-10],"size":[200,100]}})",
                             root);
    SceneObject* fill = Build(R"({"name":"Fill","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[-20,0]},
                                  "children":[{"name":"Corner","rect":{"anchorMin":[0,0],"anchorMax":[0,0],
                                               "pivot":[0,0],"size":[40,30]}}]})",
                              root);
    SceneObject* centre = Build(R"({"name":"Centre","rect":{"position":[100,-200],"size":[50,50]}})", root);
    Frame();

    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), sc.scale);
    EXPECT_FLOAT_EQ(canvas->CanvasSize().x, sc.canvasSize.x);
    EXPECT_FLOAT_EQ(canvas->CanvasSize().y, sc.canvasSize.y);

    UISystem* ui = UISystem::Get();
    const float w = static_cast<float>(sc.width), h = static_cast<float>(sc.height), s = sc.scale;
    UIPlacement p;
    ASSERT_TRUE(ui->Place(*top, p));
    EXPECT_NEAR(p.centre.x, w / 2, 0.01f);
    EXPECT_NEAR(p.centre.y, (10 + 50) * s, 0.01f); // 10 below the top edge, half its height more
    EXPECT_NEAR(p.size.x, 200 * s, 0.01f);

    ASSERT_TRUE(ui->Place(*fill, p));
    EXPECT_NEAR(p.size.x, w - 20 * s, 0.01f);
    EXPECT_NEAR(p.size.y, h, 0.01f);
    ASSERT_TRUE(ui->Place(*fill->FindChild("Corner"), p));
    EXPECT_NEAR(p.centre.x, (10 + 20) * s, 0.01f); // the stretched parent is 10 units in from the left
    EXPECT_NEAR(p.centre.y, h - 15 * s, 0.01f);

    Vec2 tap;
    ASSERT_TRUE(Engine::Get().LocateOnScreen(*centre, tap));
    EXPECT_NEAR(tap.x, w / 2 + 100 * s, 0.01f);
    EXPECT_NEAR(tap.y, h / 2 + 200 * s, 0.01f);
}

TEST_F(UITest, LayoutFollowsAScreenResizeAndKeepsPositionsSetFromOutside) {
    Canvas* canvas = MakeCanvas("MainCanvas");
    SceneObject* top =
        Build(R"({"name":"Top","rect":{"anchorMin":[0.5,1],"anchorMax":[0.5,1],"size":[10,10]}})",
              &canvas->Object());
    Frame();
    EXPECT_FLOAT_EQ(top->GetTransform().LocalPosition().y, 512);
    // An animation or a behaviour moves the element: that becomes its place relative to the anchor.
    top->GetTransform().SetLocalPosition({30, 500, 0});
    Screen::SetSize(1080, 2340);
    Frame();
    auto* rect = top->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(top->GetTransform().LocalPosition().y, 624 - 12);
    EXPECT_FLOAT_EQ(top->GetTransform().LocalPosition().x, 30);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -12);
}

TEST_F(UITest, ElementMovedUnderACanvasKeepsItsLocalPlacement) {
    // A screen is built on its own and then put under the canvas at the origin, as screens are.
    Canvas* canvas = MakeCanvas("MainCanvas");
    SceneObject* screen = Build(R"({"name":"Screen","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
        "children":[{"name":"Label","rect":{"anchorMin":[0,1],"anchorMax":[0,1],"pivot":[0,1],
            "size":[100,20]}}]})",
                                nullptr);
    Frame();
    screen->SetParent(&canvas->Object(), false);
    screen->GetTransform().SetLocalPosition({0, 0, 0});
    Frame();
    UIPlacement p;
    ASSERT_TRUE(UISystem::Get()->Place(*screen->FindChild("Label"), p));
    EXPECT_NEAR(p.centre.x, 50, 0.01f);
    EXPECT_NEAR(p.centre.y, 10, 0.01f);
}

TEST_F(UITest, BrokenScalerReferenceDrawsPixelForPixel) {
    Canvas* canvas = MakeCanvas("MainCanvas");
    canvas->Object().GetComponent<CanvasScaler>()->referenceResolution = {0, 0};
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 1.0f);
}

} // namespace

TEST_F(UITest, ElementHiddenBeforeItsCreationTakesItsRectangleWhenShown) {
    // A screen behaviour hides a button as the screen is made; it shows it later at its place.
    Canvas* canvas = MakeCanvas("MainCanvas");
    SceneObject* screen = Build(R"({"name":"Screen","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
        "children":[{"name":"Button","active":false,"rect":{"position":[0,-120],"size":[200,80]}}]})",
                                nullptr);
    screen->SetParent(&canvas->Object(), false);
    Frame();
    SceneObject* button = screen->FindChild("Button");
    button->SetActive(true);
    Frame();
    UIPlacement p;
    ASSERT_TRUE(UISystem::Get()->Place(*button, p));
    EXPECT_NEAR(p.centre.x, 288, 0.01f); // screen pixels of the 576 x 1024 screen, y down
    EXPECT_NEAR(p.centre.y, 512 + 120, 0.01f);
}
