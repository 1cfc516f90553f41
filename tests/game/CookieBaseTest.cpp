/*
 * Drives single cookies through simulated frames and checks the states they pass through: falling,
 * settled, held, lost, faded out, or handed from the box to the play field. Play-field cookies are
 * made on layer 9 with status IN_BASKET, box cookies on layer 0 with the status they start with.
 * Results are read from the cookie itself, from the static counters and list of CookieManager, and
 * from the recorded sound events. In the box tests the generator is updated by hand after a frame,
 * because it is the generator that makes the play-field copy of a cookie that was handed over.
 */
#include "PlayFieldFixture.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/CookieGenerator.h"

using GM::InGame::CookieBase;
using GM::InGame::CookieManager;

namespace {

class CookieBaseTest : public PlayFieldFixture {
protected:
    void SetUp() override {
        PlayFieldFixture::SetUp();
        // Each row is name, kind, price and group. CookieC is left out on purpose: the tests use
        // it as a cookie without a row.
        Catalogue({{"CookieA", 1, 10, 1}, {"CookieB", 2, 40, 1}, {"CookieL", 3, 300, 5}});
    }
    // Places a cookie and fixes its side before the next frame runs. The id must be registered,
    // since the lookup result is used unchecked. The returned pointer is good only while the
    // cookie lives, so tests that outlast it hold a Handle.
    CookieBase* Make(const std::string& id, eng::Vec2 at, int layer, bool playField) {
        eng::SceneObject* o = KelResource::GetObject(id)->Instantiate(nullptr);
        o->GetTransform().SetPosition({at.x, at.y, -0.02f});
        auto* c = o->GetComponent<CookieBase>();
        if (playField) c->SetStatus(CookieBase::eSTATUS::IN_BASKET);
        // The layer is set object by object, so the direct children need it as well as the cookie
        // itself.
        for (size_t i = 0; i < o->ChildCount(); ++i)
            o->Child(i)->SetLayer(layer);
        o->SetLayer(layer);
        return c;
    }
    eng::SceneObject* Floor(eng::Vec2 at, int layer, const char* name = "Floor") {
        eng::SceneObject* f = eng::Engine::Get().CreateObject(name);
        f->SetLayer(layer);
        f->GetTransform().SetPosition({at.x, at.y, 0});
        // The box is centred on the given point, so its upper face lies 0.2 above it: a floor at y
        // -1 carries cookies at -0.8.
        f->AddComponent<eng::BoxCollider2D>()->SetSize({6, 0.4f});
        return f;
    }
    // The box area from y 2 to 4 with a floor at its bottom, and a generator to hand cookies to.
    void BoxSide() {
        eng::SceneObject* area = eng::Engine::Get().CreateObject(CookieBase::BoxAreaName);
        area->GetTransform().SetPosition({0, 3, 0});
        auto* trigger = area->AddComponent<eng::BoxCollider2D>();
        trigger->SetSize({5, 2});
        // As a trigger the area reports overlap without stopping anything; the cookie falls
        // through it onto the floor, whose upper face is at 2.2.
        trigger->SetTrigger(true);
        Floor({0, 2}, 0, "BoxFloor");
        gen.Initialize();
    }
    // Counts events whose whole text equals the given one, so a changed volume or number in the
    // event would count as zero.
    int Sounds(const std::string& e) const {
        int n = 0;
        for (const auto& s : record.sound.events)
            n += s == e;
        return n;
    }
    // Initialized only by BoxSide; the play-field tests do not use it.
    GM::InGame::CookieGenerator gen;
};

TEST_F(CookieBaseTest, BaseNameAndSkinFromTheObjectName) {
    struct Case {
        const char* name;
        const char* base;
        int skin;
    };
    CookieBase* c = Make("CookieA", {0, 0}, 9, true);
    // In these cases only the suffix _2 gives skin 1. The suffix _3 and an empty suffix give 0,
    // and text after a second underscore is ignored.
    for (const Case& k :
         {Case{"CookieA", "CookieA", 0}, Case{"CookieA_2", "CookieA", 1}, Case{"CookieA_3", "CookieA", 0},
          Case{"CookieA_2_x", "CookieA", 1}, Case{"CookieA_", "CookieA", 0}}) {
        // One cookie is renamed again and again, which shows that both answers follow the current
        // name and are not kept from creation.
        c->Object().SetName(k.name);
        EXPECT_EQ(c->GetCookieBaseName(), k.base) << k.name;
        EXPECT_EQ(c->GetSkinType(), k.skin) << k.name;
    }
}

TEST_F(CookieBaseTest, KindAndPriceComeFromTheCatalogue) {
    struct Case {
        const char* id;
        CookieBase::eTYPE type;
        int price;
    };
    // The row is found by the base name, so CookieA_2 takes the price 10 of CookieA. Without a row
    // the cookie is NORMAL and costs 0.
    for (const Case& k :
         {Case{"CookieA_2", CookieBase::eTYPE::NORMAL, 10}, Case{"CookieB", CookieBase::eTYPE::DECO, 40},
          Case{"CookieL_3", CookieBase::eTYPE::REGEND, 300},
          Case{"CookieC", CookieBase::eTYPE::NORMAL, 0}}) { // no row
        CookieBase* c = Make(k.id, {0, 0}, 9, true);
        Frame();
        EXPECT_EQ(c->GetCookieType(), k.type) << k.id;
        EXPECT_EQ(c->GetCookiePrice(), k.price) << k.id;
    }
}

TEST_F(CookieBaseTest, PlayFieldCookieSettlesOnlyAfterTouchingAndResting) {
    Floor({0, -1}, 9);
    CookieBase* c = Make("CookieC", {0, 1}, 9, true);
    Frame();
    // Already true for a falling cookie that no hand has touched, so Catched does not mean held.
    EXPECT_TRUE(c->Catched());
    EXPECT_FALSE(c->IsInBoxTouch());
    EXPECT_FALSE(c->IsInBasket()) << "falling";
    Frames(240);
    EXPECT_TRUE(c->IsFirstTouch());
    EXPECT_TRUE(c->IsInBasket());
    EXPECT_EQ(Sounds("play 1 kakon"), 1) << "one hit sound for the landing";
    // The floor's upper face is at -1 + 0.2 = -0.8 and the cookie is 0.92 high, so its top comes
    // to rest near 0.12.
    EXPECT_NEAR(c->GetTopPositionY(), -0.8f + 0.92f, 0.03f);

    c->SetStatusCalmDown();
    // The step back from CalmDown to the basket status is ignored.
    c->SetStatusInBasket();
    EXPECT_EQ(c->GetCookieStatus(), CookieBase::eSTATUS::CalmDown) << "counted stays counted";
}

TEST_F(CookieBaseTest, HeldCookieNeverSettlesAndStaysMovingForTheMoveWait) {
    Floor({0, -1}, 9);
    // Half of the 0.92 height above the floor's face: -0.8 + 0.46 = -0.34.
    CookieBase* c = Make("CookieC", {0, -0.34f}, 9, true); // resting on the floor
    Frames(120);
    ASSERT_TRUE(c->IsInBasket());
    for (int i = 0; i < 30; ++i) {
        // A hold lasts only while SetCatch is repeated each frame. There is no release call; the
        // second loop just stops calling it.
        c->SetCatch(c->GetPosition());
        Frame();
        EXPECT_FALSE(c->IsInBasket()) << "held, frame " << i;
    }
    // Stays -1 if the cookie never comes to rest within 30 frames, which then fails the comparison
    // with 15.
    int stillAfter = -1;
    for (int i = 0; i < 30 && stillAfter < 0; ++i) {
        Frame();
        if (!c->IsMove()) stillAfter = i + 1;
    }
    EXPECT_NEAR(stillAfter, 15, 1) << "15 frame units of move wait after the last held frame";
}

TEST_F(CookieBaseTest, FallingBelowThePlayFieldIsLostOnceEvenWhenCounted) {
    CookieBase* c = Make("CookieA", {0, -6.5f}, 9, true);
    Frame();
    c->AddTotalCount();
    c->AddTotalCount();
    EXPECT_EQ(CookieManager::m_InBasketCookieCountMax, 1) << "counted once";
    // The handle turns false once the cookie is destroyed; the raw pointer must not be used after
    // that.
    eng::Handle<CookieBase> h = c->GetHandle<CookieBase>();
    Frames(60);
    EXPECT_FALSE(h);
    EXPECT_EQ(CookieManager::m_LostCount, 1);
    EXPECT_TRUE(CookieManager::m_Cookie.empty()) << "a destroyed cookie leaves the manager's list";
    EXPECT_EQ(Sounds("play 2 mistake"), 1);
}

TEST_F(CookieBaseTest, BoxCookieMovesToThePlayFieldOnlyOnceOutOfTheBoxAndLetGo) {
    BoxSide();

    CookieBase* c = Make("CookieC", {0, 6}, 0, false);
    Frames(90);
    ASSERT_TRUE(c->IsInBoxTouch()) << "fell into the box";
    EXPECT_EQ(c->GetCookieStatus(), CookieBase::eSTATUS::IN_BOX);

    // Held and carried out of the box, released while still overlapping it: stays a box cookie.
    eng::Handle<CookieBase> h = c->GetHandle<CookieBase>();
    // One SetCatch per frame keeps this a single hold all the way down, which is why only one
    // catch sound is expected.
    for (float y = 2.7f; y > 1.4f; y -= 0.1f) {
        c->SetCatch({0, y, -0.02f});
        Frame();
        gen.OnUpdate();
    }
    // The cookie's top is now at 1.2 + 0.46 = 1.66, under the area's lower edge at 2. It is still
    // held, so it must not be replaced yet.
    c->SetCatch({0, 1.2f, -0.02f}); // wholly below the box area now
    Frame();
    gen.OnUpdate();
    ASSERT_TRUE(h);
    EXPECT_EQ(Sounds("play 5 rev-kick"), 1) << "one catch sound per hold";
    // Let go below the box: on its next update it hands itself over and the generator copies it.
    Frame();
    // The order matters: the frame lets the released cookie ask for the move, this update makes
    // the copy, and the next frame removes the original.
    gen.OnUpdate();
    Frame();
    EXPECT_FALSE(h) << "the box cookie is replaced";
    ASSERT_EQ(CookieManager::m_Cookie.size(), 1u);
    CookieBase* copy = CookieManager::m_Cookie[0];
    EXPECT_EQ(copy->Object().Layer(), 9);
    EXPECT_EQ(copy->GetCookieStatus(), CookieBase::eSTATUS::IN_BASKET);
    EXPECT_NEAR(copy->GetPositionY(), 1.2f, 0.1f) << "same screen point at zoom 0";
}

TEST_F(CookieBaseTest, ReleasedWhileOverlappingTheBoxStaysABoxCookie) {
    BoxSide();
    CookieBase* c = Make("CookieC", {0, 6}, 0, false);
    Frames(90);
    eng::Handle<CookieBase> h = c->GetHandle<CookieBase>();
    for (int i = 0; i < 10; ++i) {
        // At y 2.6 the cookie reaches from 2.14 to 3.06, inside the area's 2 to 4, so the release
        // happens while they overlap.
        c->SetCatch({1.0f, 2.6f, -0.02f});
        Frame();
        gen.OnUpdate();
    }
    Frames(60);
    // Would carry out a handover if the cookie had asked for one in the 60 frames before.
    gen.OnUpdate();
    ASSERT_TRUE(h);
    EXPECT_EQ(c->GetCookieStatus(), CookieBase::eSTATUS::IN_BOX);
    EXPECT_TRUE(c->Object().ActiveSelf());
}

TEST_F(CookieBaseTest, SettledCookieRestsYetAnswersAHoldAMoveAndAFade) {
    Floor({0, -1}, 9);
    // The three stand 2 apart on the 6 wide floor, so each rests by itself and is woken only by
    // what is done to it.
    CookieBase* held = Make("CookieC", {-2, -0.34f}, 9, true);
    CookieBase* moved = Make("CookieC", {0, -0.34f}, 9, true);
    CookieBase* faded = Make("CookieC", {2, -0.34f}, 9, true);
    Frames(240);
    for (CookieBase* c : {held, moved, faded}) {
        ASSERT_TRUE(c->IsInBasket());
        ASSERT_TRUE(c->Napping()) << "a settled cookie has nothing to do each frame";
    }
    eng::Handle<CookieBase> movedHandle = moved->GetHandle<CookieBase>();
    eng::Handle<CookieBase> fadedHandle = faded->GetHandle<CookieBase>();

    // All three changes come before one shared frame, so each has to wake a napping cookie by its
    // own route.
    held->SetCatch({-2, 1, -0.02f});
    moved->GetTransform().SetPosition({0, -7.5f, -0.02f}); // below the play field
    faded->DestroyRequest();
    Frame();
    EXPECT_NEAR(held->GetPositionY(), 1, 1e-4f) << "held where the hand is";
    EXPECT_FALSE(held->IsInBasket());
    EXPECT_EQ(CookieManager::m_LostCount, 1);
    // Ten frames in all, about 0.167 s, which is longer than the fade of an eighth of a second.
    Frames(9);
    EXPECT_FALSE(movedHandle) << "lost";
    EXPECT_FALSE(fadedHandle) << "faded out";
    EXPECT_EQ(Sounds("play 2 mistake"), 1);
}

TEST_F(CookieBaseTest, PileViewKeptWhileRestingIsWhatTheCookieSaysNow) {
    // A resting cookie keeps the view the manager reads; every way it can change must show in the
    // next frame's view: a landing on top, a move by the game, a hold, a fade.
    Floor({0, -1}, 9);
    CookieBase* below = Make("CookieC", {0, -0.34f}, 9, true);
    CookieBase* side = Make("CookieC", {2, -0.34f}, 9, true);
    // Compares the view with the live answers, but only as far as the view counts: nothing more
    // for the box side, and no top while moving. The top must be exactly equal, so a kept value
    // may not lag even slightly.
    auto expectLive = [](CookieBase* c, const std::string& when) {
        const CookieBase::PileView v = c->ViewForPile();
        EXPECT_EQ(v.boxSide, c->IsInBoxTouch()) << when;
        if (v.boxSide) return;
        EXPECT_EQ(v.inBasket, c->IsInBasket()) << when;
        EXPECT_EQ(v.moving, c->IsMove()) << when;
        if (v.moving) return;
        EXPECT_EQ(v.top, c->GetTopPositionY()) << when;
    };
    auto run = [&](int frames, const std::string& what) {
        for (int i = 0; i < frames; ++i) {
            Frame();
            for (CookieBase* c : {below, side})
                expectLive(c,
                           what + ", frame " + std::to_string(i) + ", " + std::to_string(c->GetPositionX()));
        }
    };
    run(240, "settling");
    ASSERT_TRUE(below->Napping() && side->Napping());
    const float restTop = below->ViewForPile().top;

    Make("CookieC", {0, 1.5f}, 9, true); // lands on `below`
    run(240, "landing on top");
    // Its top is now at 0.5 + 0.46 = 0.96 with nothing under it. If the kept view were not
    // renewed, the check below 0.5 would fail.
    side->GetTransform().SetPosition({2.5f, 0.5f, -0.02f});
    run(120, "moved by the game");
    EXPECT_LT(side->ViewForPile().top, 0.5f) << "fell back onto the floor";
    ASSERT_TRUE(side->Napping());
    side->SetCatch({2, 2, -0.02f});
    // Read before any frame has run, so the hold must show at once. A held play-field cookie also
    // counts as box side.
    EXPECT_TRUE(side->ViewForPile().boxSide) << "held by the hand";
    run(120, "let go");
    ASSERT_TRUE(below->Napping());
    EXPECT_GT(below->ViewForPile().top, restTop - 0.05f) << "pressed down a little at most";
    below->DestroyRequest();
    expectLive(below, "fading");
    // Three frames are fewer than the fade takes, so the pointer is still valid here.
    run(3, "fading");
}

TEST_F(CookieBaseTest, FadeOutDisablesCollidersAndDestroysAfterAnEighthOfASecond) {
    CookieBase* c = Make("CookieA", {0, 0}, 9, true);
    Frame();
    eng::Handle<CookieBase> h = c->GetHandle<CookieBase>();
    c->DestroyRequest();
    // Takes effect with the request itself, before another frame, so the fading cookie no longer
    // falls.
    EXPECT_TRUE(c->Object().GetComponent<eng::Rigidbody2D>()->IsKinematic());
    // The fade lasts 0.125 s: seven frames are 0.117 s and leave the cookie alive, nine are 0.15 s
    // and do not.
    Frames(7);
    EXPECT_TRUE(h) << "0.117 s";
    Frames(2);
    EXPECT_FALSE(h);
}

} // namespace
