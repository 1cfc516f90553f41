/*
 * Checks how Camera maps points between world, screen and viewport space, and how the static
 * lookups choose among cameras. The fixture resets the engine and fixes the screen at 1080 x 2400,
 * then Make builds a camera whose numbers can be worked out by hand. World and viewport y grow
 * upwards while screen y grows downwards, so expected values change sign between them.
 */
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <algorithm>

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
        // The screen size is static state that outlives the test, so it is set again here.
        Screen::SetSize(576, 1024);
    }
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

TEST_F(CameraConversion, TallScreenFramingRoundTripsAPoint) {
    const float width = static_cast<float>(Screen::Width()), height = static_cast<float>(Screen::Height());
    // 2400 / 1080 is 2.2222, and divided by 1.7777778 gives 1.25, so the size is 1.25 x 5.12 =
    // 6.4. The max keeps it from falling below 5.12 on wider screens.
    const float size = std::max(height / width / 1.7777778f, 1.0f) * 512 / 100;
    ASSERT_NEAR(size, 6.4f, 1e-5f);
    Camera* c = Make({0, 0, -10}, size);
    c->SetViewport({0, 0, 7.68f, 10.24f}); // clamped to the whole screen

    // Half the height is 6.4 units over 1200 px; half the width 2.88 units over 540 px.
    ExpectNear(c->ScreenToWorldPoint({0, 0, 10}), {-2.88f, 6.4f, 0}, 1e-4f);
    ExpectNear(c->ScreenToWorldPoint({1080, 2400, 10}), {2.88f, -6.4f, 0}, 1e-4f);
    ExpectNear(c->WorldToScreenPoint({0, 0, 0}), {540, 1200, 10}, 1e-3f);

    const Vec3 world{1.25f, -3.5f, 0};
    const Vec3 screen = c->WorldToScreenPoint(world);
    // 1200 px / 6.4 units is 187.5 px per unit, so the point lands at (774.375, 1856.25); z is its
    // distance from the camera at -10.
    ExpectNear(screen, {540 + 1.25f * 187.5f, 1200 + 3.5f * 187.5f, 10}, 1e-2f);
    ExpectNear(c->ScreenToWorldPoint(screen), world, 1e-4f);

    const Vec3 viewport = c->WorldToViewportPoint(world);
    ExpectNear(viewport, {(1.25f + 2.88f) / 5.76f, (-3.5f + 6.4f) / 12.8f, 10}, 1e-5f);
    ExpectNear(c->ViewportToWorldPoint(viewport), world, 1e-4f);
    ExpectNear(c->ScreenToViewportPoint(screen), viewport, 1e-5f);
    ExpectNear(c->ViewportToScreenPoint(viewport), screen, 1e-2f);
}

TEST_F(CameraConversion, FollowsPositionAndPartialViewport) {
    Camera* c = Make({1, 3, -10}, 6.4f);
    // With the size and the y offset grown alike, the bottom edge stays put.
    ExpectNear(c->ViewportToWorldPoint({0.5f, 0, 0}), {1, 3 - 6.4f, -10}, 1e-4f);
    ExpectNear(c->ViewportToWorldPoint({0.5f, 1, 0}), {1, 3 + 6.4f, -10}, 1e-4f);

    // The right half of the screen: 540 px wide, so half the width is 6.4 x 540 / 2400.
    c->SetViewport({0.5f, 0, 0.75f, 1});
    const Rect r = c->PixelRect();
    EXPECT_FLOAT_EQ(r.x, 540);
    EXPECT_FLOAT_EQ(r.width, 540);
    EXPECT_FLOAT_EQ(r.height, 2400);
    ExpectNear(c->ScreenToWorldPoint({810, 1200, 0}), {1, 3, -10}, 1e-4f);
    // Half the width is 1.44 units, so the top left corner is (-0.44, 9.4).
    ExpectNear(c->ScreenToWorldPoint({540, 0, 0}), {1 - 6.4f * 540 / 2400, 3 + 6.4f, -10}, 1e-4f);
    ExpectNear(c->ScreenToViewportPoint({810, 600, 0}), {0.5f, 0.75f, 0}, 1e-5f);
}

TEST_F(CameraConversion, MainAndLayerLookups) {
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera* a = Make({0, 0, -10}, 5);
    Camera* b = Make({0, 0, -10}, 5);
    a->SetDepth(-0.9f);
    a->SetCullingMask(0);
    // With the mask cleared first, layer 9 is the one layer a draws.
    a->AddLayer(9);
    b->SetDepth(-1);
    b->SetCullingMask(1);
    EXPECT_EQ(Camera::Main(), a); // none marked: the first
    b->SetMain(true);
    EXPECT_EQ(Camera::Main(), b);
    // Lowest depth comes first: -1 before -0.9.
    EXPECT_EQ(Camera::AllByDepth(), (std::vector<Camera*>{b, a}));
    EXPECT_EQ(Camera::ForLayer(9), a);
    EXPECT_EQ(Camera::ForLayer(0), b);
    EXPECT_EQ(Camera::ForLayer(3), nullptr);
    // b is still marked main, but an inactive camera is passed over.
    b->Object().SetActive(false);
    EXPECT_EQ(Camera::Main(), a);
}

} // namespace
