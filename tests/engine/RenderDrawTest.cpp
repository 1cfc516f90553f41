#include "RenderTestSupport.h"

#include "engine/core/TemplateLoader.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

using namespace eng;

namespace {
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

bool Near(uint32_t a, uint32_t b, int tolerance = 2) {
    for (int shift : {0, 8, 16})
        if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) >
            tolerance)
            return false;
    return true;
}
} // namespace

TEST_F(HeadlessRender, CamerasDrawInDepthOrderWithTheirLayers) {
    Camera* field = MakeCamera("Field", 10.24f, Color::Black(), -0.9f); // 50 px a unit
    field->SetClearMode(CameraClear::DepthOnly);
    // Emptying the mask first leaves layer 9 as the only one this camera draws.
    field->SetCullingMask(0);
    field->AddLayer(9);
    Camera* main = MakeCamera("Main", 5.12f, {0, 1, 0, 1}, -1); // made second, drawn first
    main->SetCullingMask(1);
    MakeSprite("Resources/Textures/red", {0, 0, 0}, 0);
    // One unit wide at x 2: at 50 px a unit it covers x 363 to 413, so 418 already shows the clear
    // colour. At the main camera's 100 px a unit its centre would be 488.
    MakeSprite("Resources/Textures/white", {2, 0, 0}, 9);
    RunFrame();
    EXPECT_EQ(Pixel(288, 512), kRed);   // layer 0 through the main camera
    EXPECT_EQ(Pixel(388, 512), kWhite); // layer 9 at 50 px a unit, 50 px wide
    EXPECT_EQ(Pixel(418, 512), kGreen);
    EXPECT_EQ(Pixel(488, 512), kGreen); // where the main camera would have put it
    EXPECT_EQ(Pixel(5, 5), kGreen);     // the depth-only camera kept the main camera's clear
}

TEST_F(HeadlessRender, ViewportIsClampedAndClipped) {
    Camera* c = MakeCamera("Half", 5.12f, {0, 0, 1, 1});
    // Across, 0.5 to 8.18 is cut to 0.5 to 1, which is x 288 to 576; upwards, -1 to 9.24 is cut to
    // the full height. The left half keeps the black of Window::Clear.
    c->SetViewport({0.5f, -1, 7.68f, 10.24f}); // the right half, clamped to the screen
    RunFrame();
    EXPECT_EQ(Pixel(100, 512), kBlack);
    EXPECT_EQ(Pixel(300, 5), kBlue);
    EXPECT_EQ(Pixel(570, 1020), kBlue);
}

TEST_F(HeadlessRender, DrawOrderBySortingLayerOrderThenDistance) {
    struct Case {
        const char* name;
        std::string layerA;
        int orderA;
        float zA;
        std::string layerB;
        int orderB;
        float zB;
        uint32_t expected; // A is red, B is white
    };
    // Sorting layer is compared first, then order, then distance, so order 9 in Default loses to
    // order 0 in Front. The camera stands at z -10, so the smaller z is nearer: with A at 1 and B
    // at -1, white wins.
    const Case cases[] = {
        {"higher order on top", "Default", 2, 0, "Default", 1, 0, kRed},
        {"lower order below", "Default", 0, 0, "Default", 1, 0, kWhite},
        {"later sorting layer beats order", "Front", 0, 0, "Default", 9, 0, kRed},
        {"nearer on top at equal order", "Default", 0, 1, "Default", 0, -1, kWhite},
        {"nearer on top, the other way", "Default", 0, -1, "Default", 0, 1, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the reset, the sprites and cameras of earlier cases would be drawn as well.
        Engine::Get().Reset();
        MakeCamera("Main", 5.12f, Color::Black());
        SpriteRenderer* a = MakeSprite("Resources/Textures/red", {0, 0, c.zA});
        a->SetSortingLayerName(c.layerA);
        a->SetOrderInLayer(c.orderA);
        SpriteRenderer* b = MakeSprite("Resources/Textures/white", {0, 0, c.zB});
        b->SetSortingLayerName(c.layerB);
        b->SetOrderInLayer(c.orderB);
        RunFrame();
        EXPECT_EQ(Pixel(288, 512), c.expected);
    }
}

TEST_F(HeadlessRender, ColourAlphaAndMaterialTintMultiply) {
    MakeCamera("Main", 5.12f, Color::Black());
    SpriteRenderer* s = MakeSprite("Resources/Textures/white", {0, 0, 0});
    // White x (1, 1, 1, 0.5) x (0, 1, 1, 1) is cyan at alpha 0.5, which over black gives about 0,
    // 128, 128.
    s->SetColor({1, 1, 1, 0.5f});
    s->SetMaterialColor({0, 1, 1, 1});
    RunFrame();
    EXPECT_TRUE(Near(Pixel(288, 512), 0x008080)) << std::hex << Pixel(288, 512);
    s->SetColor({1, 0, 1, 1});
    RunFrame();
    EXPECT_EQ(Pixel(288, 512), kBlue);
    s->SetColor({1, 1, 1, 0});
    RunFrame();
    EXPECT_EQ(Pixel(288, 512), kBlack);
}

TEST_F(HeadlessRender, ScaleRotationAndFlip) {
    MakeCamera("Main", 5.12f, Color::Black());
    SpriteRenderer* s = MakeSprite("Resources/Textures/wide", {0, 0, 0}); // 200 x 50 px, blue
    // Unturned, the sprite covers x 188 to 388 and y 487 to 537; the quarter turn makes that x 263
    // to 313 and y 412 to 612, so the two pixels swap colours.
    RunFrame();
    EXPECT_EQ(Pixel(380, 512), kBlue);
    EXPECT_EQ(Pixel(288, 430), kBlack);
    s->GetTransform().SetLocalRotation(90); // now 50 wide and 200 high
    RunFrame();
    EXPECT_EQ(Pixel(380, 512), kBlack);
    EXPECT_EQ(Pixel(288, 430), kBlue);
    s->GetTransform().SetLocalRotation(0);
    s->GetTransform().SetLocalScale({-2, 1, 1}); // mirrored, 400 px wide
    s->SetFlipX(true);
    RunFrame();
    EXPECT_EQ(Pixel(480, 512), kBlue);
    EXPECT_EQ(Pixel(288, 545), kBlack);
    // The negative scale still gives a positive size: 2 units x 2 across, 0.5 high.
    EXPECT_NEAR(s->WorldSize().x, 4, 1e-5f);
    EXPECT_NEAR(s->WorldSize().y, 0.5f, 1e-5f);
}

TEST_F(HeadlessRender, PicturesKnowTheirSizeAndMissingOnesStandIn) {
    EXPECT_EQ(Textures::Width("Resources/Textures/red"), 100); // SVG
    EXPECT_EQ(Textures::Height("Resources/Textures/red"), 100);
    EXPECT_EQ(Textures::Width("Resources/Textures/wide"), 200); // PNG
    EXPECT_EQ(Textures::Height("Resources/Textures/wide"), 50);
    EXPECT_NEAR(Textures::WorldSize("Resources/Textures/wide").x, 2, 1e-6f);
    EXPECT_TRUE(Textures::Exists("Resources/Textures/wide.png"));

    Log::SetQuiet(true);
    // Counting starts at zero here. The second look for the same path adds no warning, so four
    // calls on three paths give 3.
    Log::ResetCounts();
    EXPECT_FALSE(Textures::Exists("Resources/Textures/nothing"));
    EXPECT_FALSE(Textures::Exists("Resources/Textures/nothing"));
    EXPECT_FALSE(Textures::Exists("Resources/Textures/broken"));
    EXPECT_FALSE(Textures::Exists("../outside"));
    EXPECT_EQ(Log::WarningCount(), 3); // once a path

    MakeCamera("Main", 5.12f, Color::Black());
    MakeSprite("Resources/Textures/nothing", {0, 0, 0});
    RunFrame();
    // The magenta square covers x 272 to 304, which leaves 308 outside it.
    EXPECT_EQ(Pixel(288, 512), 0xFF00FFu); // 32 px magenta
    EXPECT_EQ(Pixel(288 + 20, 512), kBlack);
}

TEST_F(HeadlessRender, PicturesSurviveAWindowReopen) {
    MakeCamera("Main", 5.12f, Color::Black());
    MakeSprite("Resources/Textures/red", {0, 0, 0});
    RunFrame();
    // The sprite and its camera live on across the close, so the picture has to become drawable
    // again in the new window without the scene being rebuilt.
    Window::Close();
    std::string error;
    ASSERT_TRUE(Window::Open(true, error)) << error;
    RunFrame();
    EXPECT_EQ(Pixel(288, 512), kRed);
}

TEST_F(HeadlessRender, LineWidthsAndSpaces) {
    MakeCamera("Main", 5.12f, Color::Black());
    SceneObject* o = Engine::Get().CreateObject("Line");
    o->GetTransform().SetLocalPosition({0, 1, 0});
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {0, -2, 0}});
    line->SetWidth(0.2f, 0.6f);
    line->SetColor({1, 0, 0, 1});
    RunFrame();
    EXPECT_EQ(Pixel(150, 512), kRed); // start: 20 px high at y 512
    EXPECT_EQ(Pixel(150, 526), kBlack);
    EXPECT_EQ(Pixel(288 + 24, 680), kRed); // near the end: about 55 px wide
    EXPECT_EQ(Pixel(288 + 40, 680), kBlack);

    line->SetUseWorldSpace(false); // now 1 unit higher
    RunFrame();
    EXPECT_EQ(Pixel(150, 512), kBlack);
    EXPECT_EQ(Pixel(150, 412), kRed);
}

TEST_F(HeadlessRender, LaterPassesDrawOverTheCameras) {
    MakeCamera("Main", 5.12f, Color::Black());
    MakeSprite("Resources/Textures/red", {0, 0, 0});
    std::vector<int> order;
    // The number decides the order, not the time of adding. Both passes hold a reference to the
    // local vector, so they must be removed before the test returns.
    const int late = RenderSystem::AddPass(20, [&] { order.push_back(20); });
    const int early = RenderSystem::AddPass(10, [&] {
        order.push_back(10);
        Window::Clear(); // over what the cameras drew
    });
    RunFrame();
    RenderSystem::RemovePass(late);
    RenderSystem::RemovePass(early);
    EXPECT_EQ(order, (std::vector<int>{10, 20}));
    EXPECT_EQ(Pixel(288, 512), kBlack);
    RunFrame();
    EXPECT_EQ(Pixel(288, 512), kRed);
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(HeadlessRender, TapsFindSpritesThroughTheCameraOfTheirLayer) {
    Camera* field = MakeCamera("Field", 10.24f, Color::Black(), 0);
    field->SetCullingMask(1u << 9);
    SpriteRenderer* s = MakeSprite("Resources/Textures/red", {2, 1, 0}, 9);
    Vec2 screen;
    ASSERT_TRUE(Engine::Get().LocateOnScreen(s->Object(), screen));
    EXPECT_NEAR(screen.x, 388, 1e-3f);
    EXPECT_NEAR(screen.y, 462, 1e-3f);
    s->Object().SetLayer(3); // no camera draws it
    EXPECT_FALSE(Engine::Get().LocateOnScreen(s->Object(), screen));
}

TEST_F(HeadlessRender, TemplatesSetTheEditorFields) {
    SceneObject* root = Engine::Get().Instantiate("Resources/Prefabs/Field");
    ASSERT_NE(root, nullptr);
    auto* cam = root->Find("FieldCamera")->GetComponent<Camera>();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->ClearMode(), CameraClear::DepthOnly);
    EXPECT_EQ(cam->CullingMask(), 1u << 9);
    EXPECT_FLOAT_EQ(cam->Depth(), -0.9f);
    EXPECT_EQ(cam->PixelRect(), (Rect{0, 0, 576, 1024}));
    auto* sprite = root->Find("Cookie")->GetComponent<SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->MaterialColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(sprite->SortingLayerIndex(), 1);
    EXPECT_EQ(sprite->OrderInLayer(), 3);
    EXPECT_TRUE(sprite->FlipX());
    auto* line = root->Find("Line")->GetComponent<LineRenderer>();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->PositionCount(), 2u);
    auto* sparks = root->Find("Sparks")->GetComponent<ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->startLifetime, (Vec2{0.5f, 1}));
    EXPECT_EQ(sparks->startSpeed, (Vec2{2, 2}));

    // The template's camera clears only depth and draws only layer 9, so this one, at the lower
    // depth, draws first and supplies the black background.
    MakeCamera("Main", 5.12f, Color::Black(), -1)->SetCullingMask(1);
    RunFrame();
    EXPECT_EQ(Pixel(378, 512), kGreen); // 0.5 scale at 50 px a unit: 25 px, at x 388 ± 12
    EXPECT_EQ(Pixel(398, 512), kGreen);
    EXPECT_EQ(Pixel(370, 512), kBlack);
    EXPECT_EQ(Pixel(288, 712), kBlue); // the line at y -4
    EXPECT_EQ(sparks->ParticleCount(), 7u);
    // Sparks live at most 1 s; with the frame already run, this makes 61/60 s.
    for (int i = 0; i < 60; ++i)
        Engine::Get().Frame(1.0f / 60.0f);
    EXPECT_EQ(root->Find("Sparks"), nullptr); // done and gone
}

namespace {
// A canvas with a blue picture from its left edge over `widthPart` of its width.
bool BlueScreen(float widthPart) {
    SceneObject* canvas = Engine::Get().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    Value blue;
    std::string error;
    const std::string json = R"({"name":"Blue","rect":{"anchorMin":[0,0],"anchorMax":[)" +
                             std::to_string(widthPart) + R"(,1],"size":[0,0]},
        "components":[{"type":"Image","sprite":"Resources/Textures/white","color":"#0000ff"}]})";
    return Value::Parse(json, blue, error) &&
           TemplateLoader::InstantiateValue(blue, "test", canvas) != nullptr;
}
} // namespace

TEST_F(HeadlessRender, APictureHeldOverTheUIIsDrawnAfterTheCanvases) {
    MakeCamera("Main", 5.12f, Color::Black(), -1);
    SpriteRenderer* held = MakeSprite("Resources/Textures/red", {0, 0, 0}, 0);
    ASSERT_TRUE(BlueScreen(1)); // a screen over the whole field
    RunFrame();
    EXPECT_EQ(Pixel(288, 512), kBlue);
    held->SetOverUI(true);
    RunFrame();
    EXPECT_EQ(Pixel(288, 512), kRed);
    EXPECT_EQ(Pixel(5, 5), kBlue);
}

TEST_F(HeadlessRender, AWindowOfAnotherShapeShowsTheFrameDarkenedAroundThePlayArea) {
    MakeCamera("Main", 5.12f, {0, 1, 0, 1}, -1);
    MakeSprite("Resources/Textures/red", {0, 0, 0}, 0);
    Window::Resize(1280, 720); // a play area of 405 x 720 from x 437
    RunFrame();
    ASSERT_EQ(m_width, 1280);
    EXPECT_EQ(Pixel(640, 360), kRed);
    EXPECT_EQ(Pixel(440, 360), kGreen);
    EXPECT_EQ(Pixel(838, 10), kGreen);
    // Beside it the same green, darkened: no flat bar of another colour (away from the red, which
    // the blur spreads a little).
    for (int x : {20, 420, 860, 1260})
        EXPECT_TRUE(Near(Pixel(x, 360), 0x008C00, 12)) << x << ": " << std::hex << Pixel(x, 360);
}

// The bars beside the play area continue it as a mirror would: its left edge's colour runs on to the
// left, its right edge's to the right, then the picture again the right way round.
TEST_F(HeadlessRender, TheBackdropMirrorsThePlayAreaAtItsEdges) {
    MakeCamera("Main", 5.12f, {0, 1, 0, 1}, -1);
    ASSERT_TRUE(BlueScreen(0.5f)); // over the play area's left half
    Window::Resize(1280, 720);     // the play area: 405 x 720 from x 437
    RunFrame();
    ASSERT_EQ(m_width, 1280);
    EXPECT_EQ(Pixel(440, 360), kBlue);
    EXPECT_EQ(Pixel(838, 360), kGreen);
    const uint32_t darkBlue = 0x00008C, darkGreen = 0x008C00;
    struct Case {
        int x;
        uint32_t want;
    } cases[] = {
        {430, darkBlue},  // the left edge, mirrored
        {100, darkGreen}, // the mirror's far side: the area's right half
        {20, darkGreen},  // the area again the right way round, its right edge
        {850, darkGreen}, // the right edge, mirrored
        {1180, darkBlue}, // the mirror's far side: the area's left half
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(Pixel(c.x, 360), c.want, 16)) << c.x << ": " << std::hex << Pixel(c.x, 360);
}
