/*
 * Checks how a camera converts points between world, screen and viewport space, how the play area
 * is fitted into a window, and how cameras are looked up. The fixture resets the shared engine and
 * sets a tall screen before each of its tests, and Make adds cameras to that engine. Screen y
 * grows downward while world and viewport y grow upward, so expected values change sign between
 * them.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace eng;

namespace {
class CameraConversion : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Screen::SetSize(1080, 2400);
    }
    void TearDown() override {
        Engine::Get().Reset();
        Screen::SetSize(576, 1024);
    }
    // The size is half the visible height in world units: 5.12 shows 10.24 units from top to
    // bottom.
    Camera* Make(Vec3 at, float size) {
        SceneObject* o = Engine::Get().CreateObject("Camera");
        o->GetTransform().SetLocalPosition(at);
        Camera* c = o->AddComponent<Camera>();
        c->SetOrthographicSize(size);
        return c;
    }
};

void ExpectNear(Vec3 a, Vec3 b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

TEST_F(CameraConversion, TallScreenMapsThroughItsPlayArea) {
    // A 1080 x 2400 phone draws in its middle 1080 x 1920: 240 px are left above and below.
    ASSERT_EQ(Screen::PlayArea(), (Rect{0, 240, 1080, 1920}));
    Camera* c = Make({0, 0, -10}, 5.12f);
    c->SetViewport({0, 0, 7.68f, 10.24f}); // clamped to the whole play area

    // Half the height is 5.12 units over 960 px; half the width 2.88 units over 540 px.
    ExpectNear(c->ScreenToWorldPoint({0, 240, 10}), {-2.88f, 5.12f, 0}, 1e-4f);
    ExpectNear(c->ScreenToWorldPoint({1080, 2160, 10}), {2.88f, -5.12f, 0}, 1e-4f);
    // The z of a screen point is the distance in front of the camera: world z 0 seen from z -10
    // gives 10.
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {540, 1200, 10}, 1e-3f);

    const Vec3 world{1.25f, -3.5f, 0};
    const Vec3 screen = c->WorldToScreenPoint(world);
    // 960 px over 5.12 units is 187.5 px per unit, so x is 540 + 234.375 = 774.375 and y is 1200 +
    // 656.25 = 1856.25.
    ExpectNear(screen, {540 + 1.25f * 187.5f, 1200 + 3.5f * 187.5f, 10}, 1e-2f);
    ExpectNear(c->ScreenToWorldPoint(screen), world, 1e-4f);

    const Vec3 viewport = c->WorldToViewportPoint(world);
    ExpectNear(viewport, {(1.25f + 2.88f) / 5.76f, (-3.5f + 5.12f) / 10.24f, 10}, 1e-5f);
    ExpectNear(c->ViewportToWorldPoint(viewport), world, 1e-4f);
    ExpectNear(c->ScreenToViewportPoint(screen), viewport, 1e-5f);
    ExpectNear(c->ViewportToScreenPoint(viewport), screen, 1e-2f);
}

TEST_F(CameraConversion, FollowsPositionAndPartialViewport) {
    Camera* c = Make({1, 3, -10}, 6.4f);
    // With the size and the y offset grown alike, the bottom edge stays put.
    ExpectNear(c->ViewportToWorldPoint({0.5f, 0, 0}), {1, 3 - 6.4f, -10}, 1e-4f);
    ExpectNear(c->ViewportToWorldPoint({0.5f, 1, 0}), {1, 3 + 6.4f, -10}, 1e-4f);

    // The right half of the play area: 540 px wide, so half the width is 6.4 x 540 / 1920.
    c->SetViewport({0.5f, 0, 0.75f, 1});
    // Starting at 0.5, a width of 0.75 would end at 1.25; cut off at 1, it leaves half of the 1080
    // px.
    const Rect r = c->PixelRect();
    EXPECT_FLOAT_EQ(r.x, 540);
    EXPECT_FLOAT_EQ(r.y, 240);
    EXPECT_FLOAT_EQ(r.width, 540);
    EXPECT_FLOAT_EQ(r.height, 1920);
    ExpectNear(c->ScreenToWorldPoint({810, 1200, 0}), {1, 3, -10}, 1e-4f);
    ExpectNear(c->ScreenToWorldPoint({540, 240, 0}), {1 - 6.4f * 540 / 1920, 3 + 6.4f, -10}, 1e-4f);
    // (720 - 240) / 1920 is a quarter of the way down, which is 0.75 counted from the bottom.
    ExpectNear(c->ScreenToViewportPoint({810, 720, 0}), {0.5f, 0.75f, 0}, 1e-5f);
}

TEST(ScreenPlayArea, KeepsTheLayoutShapeCentredInAnyWindow) {
    struct Case {
        int width, height;
        Rect area;
    };
    // The longer side is cut to 9:16 and rounded, and half the rest, without its fraction, goes in
    // front: 1280 x 720 gives 720 x 9 / 16 = 405 and (1280 - 405) / 2 = 437.5, so 437.
    const Case cases[] = {
        {576, 1024, {0, 0, 576, 1024}},
        {432, 768, {0, 0, 432, 768}},
        {1280, 720, {437, 0, 405, 720}},
        {1920, 1080, {656, 0, 608, 1080}},
        {300, 900, {0, 183, 300, 533}},
        {420, 1000, {0, 126, 420, 747}},
        {1000, 700, {303, 0, 394, 700}},
        {577, 1024, {0, 0, 577, 1024}}, // a pixel off is the whole window
        {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        Screen::SetSize(c.width, c.height);
        EXPECT_EQ(Screen::PlayArea(), c.area);
        EXPECT_EQ(Screen::Framed(), c.area.width < c.width || c.area.height < c.height);
    }
    // The size is global and a plain TEST has no fixture to put it back.
    Screen::SetSize(576, 1024);
}

TEST_F(CameraConversion, MainAndLayerLookups) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = Make({0, 0, -10}, 5);
    Camera* b = Make({0, 0, -10}, 5);
    a->SetDepth(-0.9f);
    // Clearing the mask and adding layer 9 leaves that layer alone; b's mask of 1 is bit 0, so
    // layer 0.
    a->SetCullingMask(0);
    a->AddLayer(9);
    b->SetDepth(-1);
    b->SetCullingMask(1);
    EXPECT_EQ(Camera::Main(), a); // none marked: the first
    b->SetMain(true);
    EXPECT_EQ(Camera::Main(), b);
    EXPECT_EQ(Camera::AllByDepth(), (std::vector<Camera*>{b, a}));
    EXPECT_EQ(Camera::ForLayer(9), a);
    EXPECT_EQ(Camera::ForLayer(0), b);
    EXPECT_EQ(Camera::ForLayer(3), nullptr);
    // An inactive camera is passed over even when it is marked as main.
    b->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
}

} // namespace
