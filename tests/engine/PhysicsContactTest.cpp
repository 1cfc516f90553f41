/*
 * Plays small scenes through the physics world and checks which contact and trigger events each
 * side hears, in what order and with what details. The fixture's Box() gives each object a
 * ContactProbe, frames are run, and the test then reads the recorded events beside positions and
 * sleep state. Several tests wait for a body to fall asleep first, because a change made to a
 * resting scene must still get through. The engine, and with it the collision matrix, is shared
 * state, so it is reset around each test and between the cases of a table.
 */
#include "PhysicsProbe.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

using namespace eng;
using Events = std::vector<std::string>;

namespace {

class PhysicsContactTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Get().Reset();
        Log::ResetCounts();
        world = PhysicsWorld::Instance();
        ASSERT_NE(world, nullptr);
    }
    void TearDown() override { Engine::Get().Reset(); }

    // Makes an object at z 0 with a box collider and a probe. Without a body the object stays put
    // and serves as ground or sensor; with one it falls or is driven by its velocity.
    SceneObject* Box(const char* name, Vec2 at, Vec2 size, bool body, int layer = 0) {
        SceneObject* o = Engine::Get().CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        if (body) o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>()->SetSize(size);
        o->AddComponent<ContactProbe>();
        return o;
    }
    static ContactProbe& ProbeOf(SceneObject* o) { return *o->GetComponent<ContactProbe>(); }

    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsContactTest, TriggerSequenceAsABodyPassesThroughASensor) {
    SceneObject* sensor = Box("sensor", {0, 0}, {1, 1}, false);
    sensor->GetComponent<BoxCollider2D>()->SetTrigger(true);
    SceneObject* mover = Box("mover", {-3, 0}, {0.5f, 0.5f}, true);
    auto* rb = mover->GetComponent<Rigidbody2D>();
    rb->SetGravityScale(0);
    // The half widths 0.5 and 0.25 add up to 0.75. At 3 units a second from x = -3 the mover
    // enters at 0.75 s, leaves at 1.25 s and is near x = 3 after 2 s.
    rb->SetVelocity({3, 0});
    RunFrames(120); // 2 s: crosses the sensor between x = -0.75 and 0.75

    // Folded() turns a run of repeated events into one entry, so the order can be compared without
    // knowing the number of steps; Count() below checks that number.
    Events expected{"tbegin:mover", "tcontinue:mover", "tend:mover"};
    EXPECT_EQ(ProbeOf(sensor).Folded(), expected);
    EXPECT_EQ(ProbeOf(mover).Folded(), (Events{"tbegin:sensor", "tcontinue:sensor", "tend:sensor"}));
    // Overlapping for 1.5 / 3 s = 0.5 s = 50 steps, less the step the overlap begins in.
    EXPECT_NEAR(ProbeOf(sensor).Count("tcontinue:mover"), 49, 2);
    EXPECT_EQ(ProbeOf(sensor).Count("begin:mover"), 0);  // no collision events for a sensor
    EXPECT_GT(mover->GetTransform().Position().x, 2.5f); // and no response
}

TEST_F(PhysicsContactTest, CollisionBeginContinueEndReachBothObjects) {
    SceneObject* ground = Box("ground", {0, 0}, {10, 1}, false);
    SceneObject* crate = Box("crate", {0, 2}, {1, 1}, true);
    // The ground's top is at 0.5 and the crate's underside at 1.5, so the crate falls 1 unit in
    // about 0.45 s, which leaves over half a second of the 60 frames for continues.
    RunFrames(60);
    ContactProbe& g = ProbeOf(ground);
    ContactProbe& c = ProbeOf(crate);
    ASSERT_FALSE(c.events.empty());
    EXPECT_EQ(c.events.front(), "begin:ground");
    EXPECT_EQ(g.events.front(), "begin:crate");
    EXPECT_GT(c.Count("continue:ground"), 5);
    EXPECT_EQ(c.lastCollision.otherCollider, ground->GetComponent<BoxCollider2D>());
    // The ground has no body, so the body named in the crate's report is the crate's own, while
    // otherCollider is the opposite side's.
    EXPECT_EQ(c.lastCollision.rigidbody, crate->GetComponent<Rigidbody2D>());
    EXPECT_EQ(c.lastCollision.contactCount, 2);
    EXPECT_NEAR(c.lastCollision.normal.y, -1, 1e-3f); // from the crate towards the ground
    EXPECT_NEAR(g.lastCollision.normal.y, 1, 1e-3f);

    // Continue stops once the crate sleeps, and lifting it off ends the contact.
    RunFrames(120);
    ASSERT_TRUE(crate->GetComponent<Rigidbody2D>()->IsSleeping());
    size_t before = c.events.size();
    RunFrames(10);
    EXPECT_EQ(c.events.size(), before);
    crate->GetTransform().SetPosition({0, 5, 0});
    RunFrames(1);
    EXPECT_EQ(c.events.back(), "end:ground");
    EXPECT_EQ(g.events.back(), "end:crate");
}

// Continued touches and collision details reach only the components that ask for them.
TEST_F(PhysicsContactTest, ContinuesAndDetailsOnlyForComponentsThatAsk) {
    using C = Component;
    // crate and ground are the hook masks given to each probe. Continues are expected per side,
    // but details is one flag for both: the third row expects contact points in the ground's
    // report too, although only the crate asks.
    struct Case {
        const char* name;
        unsigned crate, ground;
        bool crateContinues, groundContinues, details;
    };
    const Case cases[] = {
        {"neither asks", C::kBeginsAndEnds, C::kBeginsAndEnds, false, false, false},
        {"the ground asks", C::kBeginsAndEnds, C::kBeginsAndEnds | C::kCollisionContinue, false, true, false},
        {"details only", C::kBeginsAndEnds | C::kCollisionDetails, C::kBeginsAndEnds, false, false, true},
    };
    for (const Case& k : cases) {
        Engine::Get().Reset();
        world = PhysicsWorld::Instance();
        SceneObject* ground = Box("ground", {0, 0}, {10, 1}, false);
        SceneObject* crate = Box("crate", {0, 2}, {1, 1}, true);
        ProbeOf(ground).SetHooks(k.ground);
        ProbeOf(crate).SetHooks(k.crate);
        RunFrames(60);
        ContactProbe& c = ProbeOf(crate);
        ContactProbe& g = ProbeOf(ground);
        EXPECT_EQ(c.Count("begin:ground"), 1) << k.name;
        EXPECT_EQ(g.Count("begin:crate"), 1) << k.name;
        EXPECT_EQ(c.Count("continue:ground") > 0, k.crateContinues) << k.name;
        EXPECT_EQ(g.Count("continue:crate") > 0, k.groundContinues) << k.name;
        EXPECT_EQ(c.firstBegin.contactCount > 0, k.details) << k.name;
        EXPECT_EQ(g.firstBegin.contactCount > 0, k.details) << k.name;
    }
}

TEST_F(PhysicsContactTest, ContinueHooksFollowAComponentChangingItsMind) {
    // What a collider's components take is kept between steps; a change of answer and a component
    // added must each show in the very next step, and one destroyed hears no more.
    SceneObject* ground = Box("ground", {0, 0}, {10, 1}, false);
    // With the ground's top at 0.5 and the crate's underside at 0.49, the two overlap from the
    // first step and no fall is needed.
    SceneObject* crate = Box("crate", {0, 0.99f}, {1, 1}, true);
    ProbeOf(crate).SetHooks(Component::kBeginsAndEnds);
    ProbeOf(ground).SetHooks(Component::kBeginsAndEnds);
    auto* rb = crate->GetComponent<Rigidbody2D>();
    auto continues = [&](ContactProbe& p) { return p.Count("continue:crate") + p.Count("continue:ground"); };
    auto step = [&] {
        rb->WakeUp(); // keeps the touch reported every step
        RunFrames(1);
    };
    for (int i = 0; i < 10; ++i)
        step();
    ASSERT_EQ(continues(ProbeOf(crate)), 0);

    ProbeOf(ground).SetHooks(Component::kBeginsAndEnds | Component::kCollisionContinue);
    step();
    // Counts add up over the whole test, so this total is the baseline for the next check. A frame
    // covers more than one step on average (50 steps take 0.5 s, or 30 frames), so more than 0 is
    // asked for and not exactly 1.
    const int asked = continues(ProbeOf(ground));
    EXPECT_GT(asked, 0) << "asked";
    ProbeOf(ground).SetHooks(Component::kBeginsAndEnds);
    step();
    EXPECT_EQ(continues(ProbeOf(ground)), asked) << "no longer asked";

    auto* late = crate->AddComponent<ContactProbe>(); // takes every hook
    step();
    EXPECT_GT(continues(*late), 0) << "a component added";
    Engine::Get().Destroy(late);
    const int before = continues(ProbeOf(crate));
    step();
    step();
    EXPECT_EQ(continues(ProbeOf(crate)), before) << "only the destroyed one asked";
}

TEST_F(PhysicsContactTest, FirstImpactCarriesTheRelativeVelocity) {
    Box("ground", {0, 0}, {10, 1}, false);
    SceneObject* crate = Box("crate", {0, 5.5f}, {1, 1}, true);
    RunFrames(90);
    ContactProbe& c = ProbeOf(crate);
    ASSERT_EQ(c.events.front(), "begin:ground");
    // Dropped 4.5 m before touching: about sqrt(2 g h) = 9.4 m/s; the ground is still, so the
    // ground moves up relative to the crate.
    EXPECT_EQ(c.Count("begin:ground"), 1);
    // Relative velocity is the other side's minus one's own: 0 - (-9.4) = +9.4 as the crate sees
    // it.
    EXPECT_NEAR(c.firstBegin.relativeVelocity.y, 9.4f, 0.3f);
    EXPECT_NEAR(c.firstBegin.relativeVelocity.x, 0, 1e-3f);
    EXPECT_EQ(c.firstBegin.contactCount, 2);
    EXPECT_NEAR(c.firstBegin.contacts[0].y, 0.5f, 0.05f);
}

TEST_F(PhysicsContactTest, LayerMatrixLetsLayersZeroAndNinePassThrough) {
    struct Case {
        int groundLayer;
        bool collide; // matrix setting for layers 0 and 9
        bool landed;
    };
    // The ball is on layer 0 throughout. Only the second row has the ground on 9 with the pair
    // off, so only it lets the ball through; the last two rows show that pairs 0 with 0 and 0 with
    // 5 are untouched by that setting.
    const Case cases[] = {{9, true, true}, {9, false, false}, {0, false, true}, {5, false, true}};
    for (const Case& k : cases) {
        Engine::Get().Reset();
        // The third and fourth passes follow one that switched the pair off, so this would fail if
        // the setting outlived the reset.
        EXPECT_TRUE(world->LayersCollide(0, 9)) << "reset restores the matrix";
        world->SetLayerCollision(0, 9, k.collide);
        EXPECT_EQ(world->LayersCollide(9, 0), k.collide);
        SceneObject* ground = Box("ground", {0, 0}, {10, 1}, false, k.groundLayer);
        SceneObject* ball = Box("ball", {0, 2}, {0.5f, 0.5f}, true, 0);
        RunFrames(90);
        float y = ball->GetTransform().Position().y;
        // A landed ball rests at 0.5 + 0.25 = 0.75, while one that falls for 1.5 s is near y = -9,
        // so the sign of y tells the two apart.
        EXPECT_EQ(y > 0, k.landed) << "ground layer " << k.groundLayer << " collide " << k.collide;
        EXPECT_EQ(ProbeOf(ground).events.empty(), !k.landed);
    }
}

TEST_F(PhysicsContactTest, MatrixChangeAndLayerChangeApplyToLiveColliders) {
    SceneObject* ground = Box("ground", {0, 0}, {10, 1}, false, 9);
    SceneObject* ball = Box("ball", {0, 2}, {0.5f, 0.5f}, true, 0);
    RunFrames(120);
    EXPECT_GT(ball->GetTransform().Position().y, 0.5f); // resting on it
    world->SetLayerCollision(0, 9, false);
    RunFrames(60);
    EXPECT_LT(ball->GetTransform().Position().y, 0); // fell through
    EXPECT_EQ(ProbeOf(ground).events.back(), "end:ball");

    // Moving the ball to layer 9 as well makes the pair collide again.
    ball->GetTransform().SetPosition({0, 2, 0});
    // The pair 0 with 9 is still off, but 9 with 9 was not changed, so the ball lands again.
    ball->SetLayer(9);
    RunFrames(120);
    EXPECT_GT(ball->GetTransform().Position().y, 0.5f);
}

TEST_F(PhysicsContactTest, LayerChangeAloneReachesASleepingPile) {
    // Has no effect while both objects are on layer 0; it only makes the later move of the ground
    // to 9 forbid the pair.
    world->SetLayerCollision(0, 9, false);
    SceneObject* ground = Box("ground", {0, 0}, {10, 1}, false, 0);
    SceneObject* ball = Box("ball", {0, 1}, {0.5f, 0.5f}, true, 0);
    RunFrames(200);
    ASSERT_TRUE(ball->GetComponent<Rigidbody2D>()->IsSleeping());
    ground->SetLayer(9); // nothing moves, only the layer changes
    RunFrames(60);
    EXPECT_LT(ball->GetTransform().Position().y, 0);
    EXPECT_EQ(ProbeOf(ball).events.back(), "end:ground");
}

TEST_F(PhysicsContactTest, EveryChangeReachesAPileAtRest) {
    // A world where everything sleeps is not stepped until something changes: each change below
    // must still reach the resting box in the frames that follow.
    struct Case {
        const char* name;
        std::function<void(SceneObject& ground, SceneObject& box)> change;
    };
    const Case cases[] = {
        {"velocity",
         [](SceneObject&, SceneObject& b) {
             b.GetComponent<Rigidbody2D>()->SetVelocity({4, 0});
         }},
        {"angular velocity",
         [](SceneObject&, SceneObject& b) { b.GetComponent<Rigidbody2D>()->SetAngularVelocity(720); }},
        {"impulse",
         [](SceneObject&, SceneObject& b) {
             b.GetComponent<Rigidbody2D>()->AddImpulse({0, 3});
         }},
        {"ground moved",
         [](SceneObject& g, SceneObject&) {
             g.GetTransform().SetPosition({0, -2, 0});
         }},
        {"ground disabled",
         [](SceneObject& g, SceneObject&) { g.GetComponent<BoxCollider2D>()->SetEnabled(false); }},
        {"ground shape",
         [](SceneObject& g, SceneObject&) {
             g.GetComponent<BoxCollider2D>()->SetOffset({30, 0});
         }},
        {"ground a trigger",
         [](SceneObject& g, SceneObject&) { g.GetComponent<BoxCollider2D>()->SetTrigger(true); }},
        {"layer pair off",
         [](SceneObject&, SceneObject&) { PhysicsWorld::Instance()->SetLayerCollision(0, 0, false); }},
        {"ground layer", [](SceneObject& g, SceneObject&) { g.SetLayer(9); }},
        {"gravity",
         [](SceneObject&, SceneObject&) {
             PhysicsWorld::Instance()->SetGravity({0, 9.81f});
         }},
        {"body type",
         [](SceneObject&, SceneObject& b) {
             auto* rb = b.GetComponent<Rigidbody2D>();
             // A kinematic body isn't stopped by the ground, so it sinks at 1 unit a second, about
             // 0.5 over the 30 frames; a dynamic one would stay on top.
             rb->SetKinematic(true);
             rb->SetVelocity({0, -1});
         }},
    };
    for (const Case& k : cases) {
        Engine::Get().Reset();
        // Needed by the ground layer case, whose SetLayer(9) would otherwise leave the two
        // colliding. Reset restores the matrix, so it has to be set again for each case.
        PhysicsWorld::Instance()->SetLayerCollision(0, 9, false);
        SceneObject* ground = Box("ground", {0, 0}, {10, 1}, false);
        SceneObject* box = Box("box", {0, 1}, {0.5f, 0.5f}, true);
        RunFrames(200);
        ASSERT_TRUE(box->GetComponent<Rigidbody2D>()->IsSleeping()) << k.name;
        RunFrames(30); // quiet frames
        const Vec3 rest = box->GetTransform().Position();
        const float restAngle = box->GetTransform().Rotation();
        k.change(*ground, *box);
        // Keeps the largest shift seen on any frame, since a box may hop up and come back.
        // Rotation is divided by 90 so that a turn counts too: 18 degrees give 0.2, the limit
        // below.
        float moved = 0;
        for (int i = 0; i < 30; ++i) {
            RunFrames(1);
            const Vec3 p = box->GetTransform().Position();
            moved = std::max({moved, (p.XY() - rest.XY()).Length(),
                              std::fabs(box->GetTransform().Rotation() - restAngle) / 90});
        }
        EXPECT_GT(moved, 0.2f) << k.name;
    }
}

TEST_F(PhysicsContactTest, CircleTriggerScaledToZeroStillOverlapsAtItsCentre) {
    // A sleeping box in the box area, and a hand-like trigger circle of scale 0 without a body.
    Box("floor", {0, 0}, {10, 1}, false);
    SceneObject* cookie = Box("cookie", {0, 1}, {1, 1}, true);
    RunFrames(120);
    ASSERT_TRUE(cookie->GetComponent<Rigidbody2D>()->IsSleeping());

    SceneObject* hand = Engine::Get().CreateObject("hand");
    hand->GetTransform().SetPosition({3, 1, 0});
    auto* circle = hand->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetTrigger(true);
    // A radius of 0.5 times a scale of 0 leaves a single point, which must still count as a shape
    // for overlaps.
    hand->GetTransform().SetLocalScale({0, 0, 0});
    auto* probe = hand->AddComponent<ContactProbe>();
    RunFrames(5);
    EXPECT_TRUE(probe->events.empty());

    hand->GetTransform().SetPosition({0.2f, 1.1f, 0}); // its centre point inside the cookie
    RunFrames(1);
    ASSERT_FALSE(probe->events.empty());
    EXPECT_EQ(probe->events.front(), "tbegin:cookie");
    EXPECT_EQ(probe->Count("tend:cookie"), 0);
    EXPECT_EQ(ProbeOf(cookie).Count("tbegin:hand"), 1);
    EXPECT_EQ(circle->Bounds().width, 0);

    // An unscaled circle of radius 0.5 would reach back to x = 0.3 and still overlap here, so the
    // end also shows that the scale is applied.
    hand->GetTransform().SetPosition({0.8f, 1.1f, 0}); // just outside the cookie's edge at 0.5
    RunFrames(1);
    EXPECT_EQ(probe->events.back(), "tend:cookie");
}

TEST_F(PhysicsContactTest, TriggerFlagSwitchesAtRunTime) {
    Box("ground", {0, 0}, {10, 1}, false);
    SceneObject* crate = Box("crate", {0, 0.9f}, {1, 1}, true);
    auto* box = crate->GetComponent<BoxCollider2D>();
    box->SetTrigger(true); // falls through while a trigger
    // In 10 frames the crate sinks about 0.14 from 0.9, so it is still only partly in the ground,
    // with its underside near 0.26.
    RunFrames(10);
    EXPECT_EQ(ProbeOf(crate).Count("tbegin:ground"), 1);
    box->SetTrigger(false); // now it is pushed out and collides
    RunFrames(120);
    EXPECT_NEAR(crate->GetTransform().Position().y, 1.0f, 0.05f);
    EXPECT_GT(ProbeOf(crate).Count("continue:ground"), 0);
}

TEST_F(PhysicsContactTest, DisablingAColliderEndsItsContactsAndDestroyingIsSafe) {
    SceneObject* sensor = Box("sensor", {0, 0}, {2, 2}, false);
    sensor->GetComponent<BoxCollider2D>()->SetTrigger(true);
    SceneObject* a = Box("a", {0, 0}, {0.5f, 0.5f}, true);
    SceneObject* b = Box("b", {0.5f, 0}, {0.5f, 0.5f}, true);
    a->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    b->GetComponent<Rigidbody2D>()->SetGravityScale(0);
    // Without gravity both stay inside the sensor, so the only thing that can end their overlaps
    // is a change made by the test.
    RunFrames(2);
    EXPECT_EQ(ProbeOf(sensor).Count("tbegin:a"), 1);
    a->GetComponent<BoxCollider2D>()->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(ProbeOf(sensor).Count("tend:a"), 1);

    // A hook that destroys the other object mid-delivery.
    Engine::Get().Destroy(b);
    sensor->GetComponent<BoxCollider2D>()->SetEnabled(false);
    RunFrames(2);
    // Only a's body is left: disabling its collider does not remove the body, and the sensor never
    // had one.
    EXPECT_EQ(world->BodyCount(), 1u);
}

} // namespace
