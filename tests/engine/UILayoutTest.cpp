#include "UITestSupport.h"

#include "engine/ui/RectTransform.h"

using namespace eng;

namespace {

struct ScreenCase {
    int width, height;
    float scale; // screen pixels per canvas unit
    Rect area;   // the play area the layout fills, in screen pixels
};

class UILayoutTest : public UITest, public ::testing::WithParamInterface<ScreenCase> {};

// The reference layout is 576 x 1024 and fills the play area, the largest centred 9:16 part of the
// screen: a tall phone leaves room above and below it, a tablet or a desktop window beside it.
INSTANTIATE_TEST_SUITE_P(Screens, UILayoutTest,
                         ::testing::Values(ScreenCase{1080, 2340, 1.875f, {0, 210, 1080, 1920}},
                                           ScreenCase{1536, 2048, 2.0f, {192, 0, 1152, 2048}},
                                           ScreenCase{1280, 720, 0.703125f, {437, 0, 405, 720}},
                                           ScreenCase{576, 1024, 1.0f, {0, 0, 576, 1024}}));

TEST_P(UILayoutTest, ScaleAndAnchorsPlaceElementsInThePlayArea) {
    const ScreenCase sc = GetParam();
    Screen::SetSize(sc.width, sc.height);
    EXPECT_EQ(Screen::PlayArea(), sc.area);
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
    EXPECT_NEAR(canvas->CanvasSize().x, 576, 0.01f);
    EXPECT_NEAR(canvas->CanvasSize().y, 1024, 0.01f);

    UISystem* ui = UISystem::Get();
    const Rect a = sc.area;
    const float s = sc.scale;
    UIPlacement p;
    ASSERT_TRUE(ui->Place(*top, p));
    EXPECT_NEAR(p.centre.x, a.x + a.width / 2, 0.01f);
    EXPECT_NEAR(p.centre.y, a.y + (10 + 50) * s, 0.01f); // 10 below the top edge, half its height more
    EXPECT_NEAR(p.size.x, 200 * s, 0.01f);

    ASSERT_TRUE(ui->Place(*fill, p));
    EXPECT_NEAR(p.size.x, a.width - 20 * s, 0.01f);
    EXPECT_NEAR(p.size.y, a.height, 0.01f);
    ASSERT_TRUE(ui->Place(*fill->FindChild("Corner"), p));
    EXPECT_NEAR(p.centre.x, a.x + (10 + 20) * s, 0.01f); // the stretched parent is 10 units in from the left
    EXPECT_NEAR(p.centre.y, a.y + a.height - 15 * s, 0.01f);

    Vec2 tap;
    ASSERT_TRUE(Engine::Get().LocateOnScreen(*centre, tap));
    EXPECT_NEAR(tap.x, a.x + a.width / 2 + 100 * s, 0.01f);
    EXPECT_NEAR(tap.y, a.y + a.height / 2 + 200 * s, 0.01f);
    const Vec2 back = canvas->ScreenToCanvas(tap);
    EXPECT_NEAR(back.x, 100, 0.01f);
    EXPECT_NEAR(back.y, -200, 0.01f);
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
    Screen::SetSize(1080, 2340); // the layout keeps its size; a custom canvas reference changes it
    canvas->Object().GetComponent<CanvasScaler>()->referenceResolution = {576, 1248};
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

TEST_F(UITest, AScreenMadeThisFrameIsFoundWhereTheNextFrameShowsIt) {
    // Asked before any frame has laid it out (a scripted tap, the keys' focus): the anchors count.
    Canvas* canvas = MakeCanvas("MainCanvas");
    Frame();
    SceneObject* screen = Build(R"({"name":"Screen","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"size":[0,0]},
        "children":[{"name":"Corner","rect":{"anchorMin":[0,0],"anchorMax":[0,0],"position":[135,60],
            "size":[246,80]},"components":[{"type":"Image"}]}]})",
                                &canvas->Object());
    SceneObject* corner = screen->FindChild("Corner");
    UIPlacement p;
    ASSERT_TRUE(UISystem::Get()->Place(*corner, p));
    EXPECT_NEAR(p.centre.x, 135, 0.01f);
    EXPECT_NEAR(p.centre.y, 1024 - 60, 0.01f);
    EXPECT_EQ(UISystem::Get()->Raycast({135, 1024 - 60}), corner);
}
