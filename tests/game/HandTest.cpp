/*
 * Exercises catching, carrying and releasing a cookie through simulated pointer input, and the
 * states in which the hand must catch nothing. The fixture prepares one hand and one cookie at
 * rest on a floor; the helpers feed a pointer event in world coordinates and then run one frame,
 * so each call's effect can be checked straight afterwards.
 */
#include "PlayFieldFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/Hand.h"

#include <cmath>

using GM::InGame::CookieBase;
using GM::InGame::Hand;

namespace {

class HandTest : public PlayFieldFixture {
protected:
    // The base fixture has to be set up first, since the objects are created in the engine. The
    // closing 120 frames let the cookie come to rest before a test touches it.
    void SetUp() override {
        PlayFieldFixture::SetUp();
        eng::SceneObject* o = eng::Engine::Get().CreateObject("Hand");
        hand = o->AddComponent<Hand>();
        hand->Initialize();
        Frame();
        // A still box cookie resting on a floor at (1, 1).
        eng::SceneObject* floor = eng::Engine::Get().CreateObject("Floor");
        floor->GetTransform().SetPosition({0, 0.34f, 0});
        floor->AddComponent<eng::BoxCollider2D>()->SetSize({6, 0.4f});
        cookie = KelResource::GetObject("CookieC")->Instantiate(nullptr)->GetComponent<CookieBase>();
        cookie->Object().GetTransform().SetPosition({1, 1, -0.01f});
        Frames(120);
    }
    void Press(eng::Vec2 world) {
        eng::Input::FeedDown(Screen(world));
        Frame();
    }
    void Move(eng::Vec2 world) {
        eng::Input::FeedMove(Screen(world));
        Frame();
    }
    void Release() {
        eng::Input::FeedUp(Screen({0, 0}));
        Frame();
    }
    Hand* hand = nullptr;
    CookieBase* cookie = nullptr;
};

TEST_F(HandTest, SlidingOntoABoxCookieTakesItAtItsOffsetAndCarriesIt) {
    // Starts three units left of the cookie, so the catch has to come from sliding onto it and not
    // from the press.
    Press({-2, 1});
    EXPECT_EQ(hand->GetCatchCookie(), nullptr);
    EXPECT_FLOAT_EQ(hand->GetScaleAngle(), 0) << "pressing on nothing leaves the finger hidden";
    for (int i = 0; i <= 14; ++i)
        Move({-2.0f + 0.2f * static_cast<float>(i), 1.1f}); // up to x 0.8, inside the cookie
    Move({0.8f, 1.1f});                                     // the overlap is seen in the step after the move
    ASSERT_EQ(hand->GetCatchCookie(), cookie);
    const eng::Vec3 offset = cookie->GetPosition() - hand->GetPosition();
    EXPECT_LT(std::hypot(offset.x, offset.y), 0.5f + 0.46f * 1.5f);

    // Lifts straight up at x 0.8, from y 1.1 to 3.0, so a cookie left behind would show in the y
    // offset.
    for (int i = 0; i < 20; ++i)
        Move({0.8f, 1.1f + 0.1f * static_cast<float>(i)});
    const eng::Vec3 now = cookie->GetPosition() - hand->GetPosition();
    EXPECT_NEAR(now.x, offset.x, 0.02f) << "keeps the offset of the catch";
    EXPECT_NEAR(now.y, offset.y, 0.02f);
    EXPECT_NEAR(hand->GetScaleAngle(), 90, 1e-3f) << "grown in while holding";
    EXPECT_NEAR(hand->Object().GetTransform().LocalScale().x, 1, 1e-3f);
    auto* picture = cookie->Object().GetComponent<eng::SpriteRenderer>();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->OverUI()) << "held: drawn over the box lid and the screens";

    Release();
    EXPECT_EQ(hand->GetCatchCookie(), nullptr);
    EXPECT_FALSE(picture->OverUI()) << "let go: back among the field's pictures";
    // Read after the frame run by Release(), so the drop is measured from a cookie already let go.
    // The lift left it well above the floor, with room to fall more than 0.2.
    const float yAtRelease = cookie->GetPositionY();
    Frames(20);
    EXPECT_LT(cookie->GetPositionY(), yAtRelease - 0.2f) << "falls once let go";
    EXPECT_FLOAT_EQ(hand->GetScaleAngle(), 0) << "shrunk away";
}

TEST_F(HandTest, PlayFieldCookiesAndAPausedOrStoppedHandTakeNothing) {
    struct Case {
        const char* what;
        bool playField, pause, stop;
    };
    for (const Case& c : {Case{"play field", true, false, false}, Case{"paused", false, true, false},
                          Case{"stopped", false, false, true}}) {
        // Set on every pass, because the first case leaves the cookie IN_BASKET. Without going
        // back to IN_BOX, the paused and stopped cases would catch nothing for the wrong reason.
        cookie->SetStatus(c.playField ? CookieBase::eSTATUS::IN_BASKET : CookieBase::eSTATUS::IN_BOX);
        if (c.pause) Hand::Pause();
        if (c.stop) hand->StopGame();
        // Presses right on the cookie and then moves, which gives the hand two frames to make a
        // catch it should refuse.
        Press({1, 1});
        Move({1.2f, 1.5f});
        EXPECT_EQ(hand->GetCatchCookie(), nullptr) << c.what;
        // Checks the cookie's side as well as the hand's, so a catch recorded on only one of them
        // still fails.
        EXPECT_FALSE(cookie->Catched()) << c.what;
        Release();
        hand->Initialize();
    }
}

} // namespace
