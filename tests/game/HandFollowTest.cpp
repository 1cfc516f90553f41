/*
 * Drags a cookie with simulated pointer input and compares cookie and hand after every single
 * frame. The test runs twice, creating the cookie before the hand and then after it, so a result
 * that depends on creation order fails in one of the runs. The offset measured once the cookie is
 * caught is the reference for the whole drag.
 */
#include "PlayFieldFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/Hand.h"

using GM::InGame::CookieBase;
using GM::InGame::Hand;

namespace {

// The held cookie is drawn where the finger is in the same frame, whichever was made first.
class HandFollowTest : public PlayFieldFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(HandFollowTest, AHeldCookieMovesInTheSameFrameAsTheFinger) {
    {
        const bool cookieFirst = GetParam();
        eng::SceneObject* floor = eng::Engine::Get().CreateObject("Floor");
        floor->GetTransform().SetPosition({0, 0.34f, 0});
        floor->AddComponent<eng::BoxCollider2D>()->SetSize({6, 0.4f});
        CookieBase* cookie = nullptr;
        auto makeCookie = [&] {
            cookie = KelResource::GetObject("CookieC")->Instantiate(nullptr)->GetComponent<CookieBase>();
            cookie->Object().GetTransform().SetPosition({1, 1, -0.01f});
        };
        if (cookieFirst) makeCookie();
        Hand* hand = eng::Engine::Get().CreateObject("Hand")->AddComponent<Hand>();
        hand->Initialize();
        if (!cookieFirst) makeCookie();
        // Gives the cookie time to settle on the floor, so that the press finds it at rest near
        // (1, 1).
        Frames(90);

        eng::Input::FeedDown(Screen({1, 1}));
        Frames(2);
        ASSERT_EQ(hand->GetCatchCookie(), cookie);
        const eng::Vec3 offset = cookie->GetPosition() - hand->GetPosition();
        for (int i = 1; i <= 30; ++i) {
            const eng::Vec2 to{1.0f + 0.05f * static_cast<float>(i), 1.0f + 0.08f * static_cast<float>(i)};
            eng::Input::FeedMove(Screen(to));
            // Exactly one frame runs between feeding the move and checking it. A cookie trailing
            // by one frame would be off by a step, 0.05 in x and 0.08 in y, far beyond the 0.001
            // allowed; a second frame here would hide that.
            Frame();
            const eng::Vec3 at = cookie->GetPosition();
            ASSERT_NEAR(at.x, hand->GetPosition().x + offset.x, 1e-3f) << "frame " << i;
            ASSERT_NEAR(at.y, hand->GetPosition().y + offset.y, 1e-3f) << "frame " << i;
            ASSERT_NEAR(hand->GetPosition().y, to.y, 0.02f) << "the finger itself is where the pointer is";
        }
        // The same point as the last move: 1 + 30 * 0.05 = 2.5 and 1 + 30 * 0.08 = 3.4.
        eng::Input::FeedUp(Screen({2.5f, 3.4f}));
        Frame();
    }
}

INSTANTIATE_TEST_SUITE_P(MadeInEitherOrder, HandFollowTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CookieFirst" : "HandFirst"; });

} // namespace
