/*
 * Tests the camera that draws the play field over the picture of the main camera: its base size,
 * its zoom, its framing after a resize and its restart. The tests set scale and height through
 * static setters, or change the window size, and call OnUpdate before they measure. Scale and
 * height are class-wide and outlive a game, so Initialize has to put both back to zero. The camera
 * itself is reached through a static handle, which also tells when the object is gone.
 */
#include "PlayFieldFixture.h"

#include "game/ingame/InGameCamera.h"

#include <string>
#include <utility>

using GM::InGame::InGameCamera;

namespace {

class InGameCameraTest : public PlayFieldFixture {
protected:
    // Reads the static handle anew at each call, so a destroyed camera gives null here and not an
    // old pointer.
    eng::Camera* Cam() const { return InGameCamera::m_InGameCamera.Get(); }
    // Searches below each root of the engine, so a second camera is noticed wherever it was
    // attached.
    int CameraCount() const {
        int n = 0;
        for (size_t i = 0; i < eng::Engine::Get().RootCount(); ++i)
            n += static_cast<int>(
                eng::Engine::Get().Root(i)->GetComponentsInChildren<eng::Camera>(true).size());
        return n;
    }
    InGameCamera camera;
};

// The size is half the visible height. It stays 5.12 until the screen is taller than 16:9 upright,
// then grows so that the width still fits: 1280/576 is 1.25 times 1024/576, and 5.12 * 1.25 = 6.4.
// The wider 768x1024 keeps 5.12.
TEST_F(InGameCameraTest, BaseScaleFitsTheScreenLikeTheMainCamera) {
    struct Case {
        int w, h;
        float size;
    };
    for (const Case& c :
         {Case{576, 1024, 5.12f}, Case{432, 768, 5.12f}, Case{576, 1280, 6.4f}, Case{768, 1024, 5.12f}})
        EXPECT_NEAR(InGameCamera::BaseScaleFor(c.w, c.h), c.size, 1e-3f) << c.w << "x" << c.h;
}

TEST_F(InGameCameraTest, DrawsThePlayFieldAfterTheMainCamera) {
    camera.Initialize();
    eng::Camera* cam = Cam();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->Object().Name(), "InGameCamera");
    EXPECT_TRUE(cam->DrawsLayer(9));
    EXPECT_FALSE(cam->DrawsLayer(0));
    EXPECT_EQ(cam->ClearMode(), eng::CameraClear::DepthOnly);
    EXPECT_GT(cam->Depth(), mainCamera->Depth());
    EXPECT_FLOAT_EQ(cam->OrthographicSize(), 5.12f);
    EXPECT_EQ(eng::Camera::Main(), mainCamera) << "the touch point is still read through the main camera";
}

// Scale s widens the half height to 5.12 + s and PositionY lifts the centre by the same s. The
// bottom is then s - (5.12 + s) = -5.12 and the top s + (5.12 + s); for 1.5 that is 8.12.
TEST_F(InGameCameraTest, ZoomKeepsTheBottomEdgeAndRaisesTheTopByTwiceTheZoom) {
    camera.Initialize();
    for (float s : {0.0f, 1.5f, 4.0f}) {
        InGameCamera::SetScale(s);
        InGameCamera::SetPositionY(s);
        camera.OnUpdate();
        EXPECT_NEAR(Cam()->ViewportToWorldPoint({0.5f, 0, 10}).y, -5.12f, 1e-3f) << s;
        EXPECT_NEAR(Cam()->ViewportToWorldPoint({0.5f, 1, 10}).y, 5.12f + 2 * s, 1e-3f) << s;
        // Screen round trip through the play-field camera.
        const eng::Vec3 w{0.7f, -3.0f, 0};
        const eng::Vec3 back = InGameCamera::ScreenToWorld(InGameCamera::WorldToScreen(w));
        EXPECT_NEAR(back.x, w.x, 1e-3f);
        EXPECT_NEAR(back.y, w.y, 1e-3f);
    }
}

// Both cameras draw in the play area, so whatever the window (and however often it changes during
// a game) a world point of either lands at the same place of the play area, zoomed or not.
TEST_F(InGameCameraTest, AResizeDuringAGameReframesBothCamerasAtOnce) {
    auto inArea = [](eng::Vec3 screen) {
        const eng::Rect a = eng::Screen::PlayArea();
        return eng::Vec2{(screen.x - a.x) / a.width, (screen.y - a.y) / a.height};
    };
    const eng::Vec3 boxCookie{-1.8f, 4.3f, 0}, plate{0.6f, -3.9f, 0};
    camera.Initialize();
    InGameCamera::SetScale(1.5f);
    InGameCamera::SetPositionY(1.5f);
    camera.OnUpdate();
    const eng::Vec2 box0 = inArea(mainCamera->WorldToScreenPoint(boxCookie));
    const eng::Vec2 plate0 = inArea(InGameCamera::WorldToScreen(plate));

    for (auto [w, h] :
         {std::pair{300, 900}, std::pair{1280, 720}, std::pair{1000, 700}, std::pair{432, 768}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        eng::Screen::SetSize(w, h);
        camera.OnUpdate();
        // Framed for the whole 300x900 window the base would be 8.64. Taken from the play area it
        // stays 5.12, plus the zoom of 1.5.
        EXPECT_NEAR(Cam()->OrthographicSize(), 5.12f + 1.5f, 2e-3f);
        const eng::Vec2 box = inArea(mainCamera->WorldToScreenPoint(boxCookie));
        const eng::Vec2 onPlate = inArea(InGameCamera::WorldToScreen(plate));
        EXPECT_NEAR(box.x, box0.x, 2e-3f);
        EXPECT_NEAR(box.y, box0.y, 2e-3f);
        EXPECT_NEAR(onPlate.x, plate0.x, 2e-3f);
        EXPECT_NEAR(onPlate.y, plate0.y, 2e-3f);
    }

    // A game started in an odd window is framed for its play area, and stays right when it changes.
    eng::Screen::SetSize(300, 900);
    camera.Initialize();
    eng::Screen::SetSize(576, 1024);
    camera.OnUpdate();
    EXPECT_NEAR(Cam()->OrthographicSize(), 5.12f, 2e-3f);
    EXPECT_NEAR(Cam()->ViewportToWorldPoint({0.5f, 0, 10}).y, -5.12f, 1e-3f);
}

TEST_F(InGameCameraTest, RestartResetsTheZoomWithoutASecondCamera) {
    camera.Initialize();
    const int cameras = CameraCount();
    InGameCamera::SetScale(3);
    InGameCamera::SetPositionY(3);
    camera.OnUpdate();
    camera.Initialize();
    camera.OnUpdate();
    EXPECT_EQ(CameraCount(), cameras);
    EXPECT_EQ(InGameCamera::GetScale(), 0);
    EXPECT_EQ(InGameCamera::GetPositionY(), 0);
    EXPECT_FLOAT_EQ(Cam()->OrthographicSize(), 5.12f);
    EXPECT_FLOAT_EQ(Cam()->Object().GetTransform().Position().y, 0);

    // Gone with its parent: the next start makes a new one.
    eng::Engine::Get().Destroy(&Cam()->Object());
    // No frame runs here, so the destroy queue is worked off by hand before the handle is read.
    eng::Engine::Get().ProcessDestroyQueue();
    EXPECT_EQ(Cam(), nullptr);
    camera.Initialize();
    EXPECT_NE(Cam(), nullptr);
}

} // namespace
