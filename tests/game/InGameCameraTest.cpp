#include "PlayFieldFixture.h"

#include "game/ingame/InGameCamera.h"

using GM::InGame::InGameCamera;

namespace {

class InGameCameraTest : public PlayFieldFixture {
protected:
    eng::Camera* Cam() const { return InGameCamera::m_InGameCamera.Get(); }
    int CameraCount() const {
        int n = 0;
        for (size_t i = 0; i < eng::Engine::Get().RootCount(); ++i)
            n += static_cast<int>(
                eng::Engine::Get().Root(i)->GetComponentsInChildren<eng::Camera>(true).size());
        return n;
    }
    InGameCamera camera;
};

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
    eng::Engine::Get().ProcessDestroyQueue();
    EXPECT_EQ(Cam(), nullptr);
    camera.Initialize();
    EXPECT_NE(Cam(), nullptr);
}

} // namespace
