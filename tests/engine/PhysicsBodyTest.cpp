/*
 * Runs bodies and colliders through whole engine frames and compares positions, bounds, masses and
 * logged warnings with values worked out by hand. The fixture empties the engine around each test;
 * Ground and Ball build the usual scene, and RunFrames moves it on, 60 frames to the second.
 * Transforms carry data both ways: game code places a body by setting its transform, and the
 * physics writes the result back to it. Tolerances are there because the simulation moves in steps
 * and lets contacts settle.
 */
#include "PhysicsProbe.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLoader.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace eng;

namespace {

class PhysicsBodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes first, so that the world fetched below is the one of the emptied engine.
        Engine::Get().Reset();
        Log::ResetCounts();
        world = PhysicsWorld::Instance();
        ASSERT_NE(world, nullptr);
    }
    void TearDown() override {
        Engine::Get().Reset();
        // The polygon test silences the log; undoing it here also works when that test stops
        // early.
        Log::SetQuiet(false);
    }

    // A static box 20 wide and 1 high centred on y, so its top is at y + 0.5. It has no
    // Rigidbody2D and never falls.
    SceneObject* Ground(float y = 0, int layer = 0) {
        SceneObject* g = Engine::Get().CreateObject("ground");
        g->SetLayer(layer);
        g->GetTransform().SetPosition({0, y, 0});
        g->AddComponent<BoxCollider2D>()->SetSize({20, 1});
        return g;
    }
    // A falling circle. On Ground(0) its centre comes to rest at 0.5 + radius, which is 0.75 with
    // the default.
    SceneObject* Ball(const char* name, Vec2 at, float radius = 0.25f) {
        SceneObject* o = Engine::Get().CreateObject(name);
        o->GetTransform().SetPosition({at.x, at.y, 0});
        o->AddComponent<Rigidbody2D>();
        o->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return o;
    }

    PhysicsWorld* world = nullptr;
};

TEST_F(PhysicsBodyTest, FallsUnderGravityAndWritesTheTransformBack) {
    SceneObject* ball = Ball("ball", {0, 10});
    ball->GetTransform().SetPosition({0, 10, -0.5f});
    RunFrames(60); // 1 s
    Vec3 p = ball->GetTransform().Position();
    // The exact fall in 1 s is 4.905, down to 5.095; a stepped simulation lands slightly beside
    // it, hence the wide tolerance.
    EXPECT_NEAR(p.y, 10 - 0.5f * 9.81f, 0.1f);
    EXPECT_FLOAT_EQ(p.z, -0.5f); // depth is ours, not the physics'
    EXPECT_NEAR(ball->GetComponent<Rigidbody2D>()->Velocity().y, -9.81f, 0.05f);
    EXPECT_FLOAT_EQ(world->Gravity().y, -9.81f);
}

TEST_F(PhysicsBodyTest, SettlesOnStaticColliderAndSleeps) {
    Ground(0);
    SceneObject* ball = Ball("ball", {0, 2});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // 5 s leave time to fall, settle and fall asleep; fewer frames could catch the body still
    // awake.
    RunFrames(300);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.5f + 0.25f, 0.02f);
    EXPECT_TRUE(rb->IsSleeping());
    EXPECT_EQ(world->AwakeBodyCount(), 0u);
    EXPECT_LT(rb->Velocity().Length(), 0.05f);
    rb->WakeUp();
    EXPECT_FALSE(rb->IsSleeping());
}

TEST_F(PhysicsBodyTest, GameCodeMovesABodyAndItFallsFromThere) {
    Ground(0);
    SceneObject* ball = Ball("ball", {0, 2});
    RunFrames(300); // asleep on the ground
    // Moving the transform must also wake the body, or it would hang asleep at the new place.
    ball->GetTransform().SetPosition({3, 5, 0});
    RunFrames(1);
    Vec3 p = ball->GetTransform().Position();
    EXPECT_NEAR(p.x, 3, 1e-4f);
    EXPECT_LT(p.y, 5);
    // One frame of falling from rest covers about 9.81 / 3600 = 0.003, so the body is just below
    // 5. A larger drop would mean it did not start from the new place.
    EXPECT_GT(p.y, 4.9f);
    RunFrames(300);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0.75f, 0.02f);
}

TEST_F(PhysicsBodyTest, KinematicSwitchStopsGravityAndKeepsVelocity) {
    SceneObject* ball = Ball("ball", {0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetKinematic(true);
    EXPECT_TRUE(rb->IsKinematic());
    // A kinematic body ignores gravity but still follows its velocity: 1 unit per second for 60
    // frames gives x = 1 and leaves y at 0.
    rb->SetVelocity({1, 0});
    RunFrames(60);
    EXPECT_NEAR(ball->GetTransform().Position().x, 1, 0.02f);
    EXPECT_NEAR(ball->GetTransform().Position().y, 0, 1e-4f);
    rb->SetKinematic(false);
    RunFrames(30);
    // Half a second of free fall is about 1.2, far enough below the start to show that gravity is
    // back.
    EXPECT_LT(ball->GetTransform().Position().y, -0.5f);
}

TEST_F(PhysicsBodyTest, DisablingOrDeactivatingTakesTheBodyOutAndBack) {
    SceneObject* ball = Ball("ball", {0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    EXPECT_EQ(world->BodyCount(), 1u);

    rb->SetEnabled(false); // the circle stays, as a static collider
    // BodyCount leaves out static colliders, so the circle that stays behind does not raise it.
    EXPECT_EQ(world->BodyCount(), 0u);
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->AttachedBody(), nullptr);
    RunFrames(30);
    EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, 0);

    rb->SetEnabled(true);
    // The collider joins the body again as soon as it is enabled, without a frame in between.
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->AttachedBody(), rb);
    ball->SetActive(false);
    // Deactivating the object takes the body out just as disabling the component does, and the
    // object stays where it was.
    EXPECT_EQ(world->BodyCount(), 0u);
    RunFrames(30);
    EXPECT_FLOAT_EQ(ball->GetTransform().Position().y, 0);
    ball->SetActive(true);
    RunFrames(30);
    EXPECT_LT(ball->GetTransform().Position().y, -0.5f);

    Engine::Get().Destroy(rb);
    // The count is read after a frame, so the test does not depend on Destroy acting at once.
    RunFrames(1);
    EXPECT_EQ(world->BodyCount(), 0u);
    // The ball lost its body just before; destroying what is left of it must work too.
    Engine::Get().Destroy(ball);
    RunFrames(1);
}

TEST_F(PhysicsBodyTest, BoundsFollowOffsetScaleAndRotation) {
    SceneObject* o = Engine::Get().CreateObject("box");
    o->GetTransform().SetPosition({2, 3, 0});
    o->GetTransform().SetLocalScale({2, 1, 1});
    // No size is set: the default box is 1 by 1, which the scale makes 2 by 1.
    auto* box = o->AddComponent<BoxCollider2D>();
    box->SetOffset({0.5f, 0});
    Rect r = box->Bounds();
    EXPECT_NEAR(r.x, 2, 1e-5f); // centre 2 + 0.5 * 2, half width 1
    EXPECT_NEAR(r.width, 2, 1e-5f);
    EXPECT_NEAR(r.y, 2.5f, 1e-5f);
    EXPECT_NEAR(r.height, 1, 1e-5f);
    o->GetTransform().SetLocalRotation(90);
    r = box->Bounds();
    // A quarter turn swaps the sides of the box, 2 by 1 becoming 1 by 2.
    EXPECT_NEAR(r.width, 1, 1e-5f);
    EXPECT_NEAR(r.height, 2, 1e-5f);

    auto* circle = Engine::Get().CreateObject("c")->AddComponent<CircleCollider2D>();
    circle->GetTransform().SetLocalScale({0.5f, 3, 1});
    EXPECT_NEAR(circle->Bounds().height, 3, 1e-5f); // radius 0.5 times the larger scale
}

TEST_F(PhysicsBodyTest, PolygonBoundsAreTheSameOnARootAndUnderAParent) {
    // A right triangle, legs 2 (x) and 1 (y) after the scale, turned 90 degrees and moved to (1, 2).
    const std::vector<Vec2> points{{0, 0}, {1, 0}, {0, 1}};
    SceneObject* root = Engine::Get().CreateObject("root");
    root->GetTransform().SetPosition({1, 2, 0});
    root->GetTransform().SetRotation(90);
    root->GetTransform().SetLocalScale({2, 1, 1});
    auto* alone = root->AddComponent<PolygonCollider2D>();
    alone->SetPoints(points);
    alone->SetOffset({0.5f, 0});

    SceneObject* parent = Engine::Get().CreateObject("parent");
    parent->GetTransform().SetPosition({1, 2, 0});
    parent->GetTransform().SetRotation(90);
    parent->GetTransform().SetLocalScale({2, 1, 1});
    // The child has no transform of its own beyond the default, so its world placement comes
    // wholly from the parent and must equal the root's.
    auto* child = Engine::Get().CreateObject("child", parent)->AddComponent<PolygonCollider2D>();
    child->SetPoints(points);
    child->SetOffset({0.5f, 0});

    // Local x runs along world y: the offset 0.5 scaled to 1 lifts the corner to (1, 3).
    const Rect expected{0, 3, 1, 2};
    // With the offset and scale the corners are (1, 0), (3, 0) and (1, 1). A turn of 90 degrees
    // takes (x, y) to (-y, x), giving (0, 1), (0, 3) and (-1, 1); moved by (1, 2) they span x from
    // 0 to 1 and y from 3 to 5.
    for (const Collider2D* c : {static_cast<Collider2D*>(alone), static_cast<Collider2D*>(child)}) {
        const Rect r = c->Bounds();
        EXPECT_NEAR(r.x, expected.x, 1e-5f) << c->Object().Name();
        EXPECT_NEAR(r.y, expected.y, 1e-5f) << c->Object().Name();
        EXPECT_NEAR(r.width, expected.width, 1e-5f) << c->Object().Name();
        EXPECT_NEAR(r.height, expected.height, 1e-5f) << c->Object().Name();
    }
}

// The box a collider's outline covers, worked out point by point through its transform.
Rect OutlineBox(const Collider2D& c) {
    // The limits start inside out, so the first point sets both. The outline must have points, or
    // the box comes out with a negative size.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (Vec2 p : c.LocalOutline()) {
        // The offset is added in local space, before the transform, so scale and rotation act on
        // it too.
        const Vec2 w = c.GetTransform().TransformPoint(c.Offset() + p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Compares two boxes field by field; what names the case, since a failure inside the helper would
// not show it.
void ExpectRectNear(const Rect& got, const Rect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.width, want.width, 1e-4f) << what;
    EXPECT_NEAR(got.height, want.height, 1e-4f) << what;
}

TEST_F(PhysicsBodyTest, BoundsOfMovingBodiesMatchTheirOutlines) {
    // Tumbling bodies: the bounds come off the physics shapes (no skin, not the broad phase's
    // fattened box) and must be the outline's box, also right after game code moves a body.
    Ground(0);
    struct Case {
        const char* name;
        bool polygon;
        bool child; // the collider sits on a child of the body's object
        Vec2 offset;
        Vec3 scale;
    };
    const Case cases[] = {
        {"box", false, false, {0.2f, -0.1f}, {1.5f, 0.5f, 1}},
        {"polygon", true, false, {0, 0.3f}, {0.45f, 0.45f, 1}},
        {"child polygon", true, true, {0.1f, 0}, {1, 2, 1}},
    };
    std::vector<Collider2D*> colliders;
    // The bodies stand 6 apart, at -6, 0 and 6, so they stay clear of each other at the start and
    // all have ground below, which reaches from -10 to 10.
    float x = -6;
    for (const Case& k : cases) {
        SceneObject* o = Engine::Get().CreateObject(k.name);
        o->GetTransform().SetPosition({x, 3, 0});
        o->GetTransform().SetRotation(35);
        o->GetTransform().SetLocalScale(k.scale);
        auto* rb = o->AddComponent<Rigidbody2D>();
        // The spin keeps the angle changing, so bounds that ignored the rotation would soon differ
        // from the outline.
        rb->SetAngularVelocity(200);
        // For the child case the collider goes on an object below the body's, so both transforms
        // take part in its placement.
        SceneObject* holder = k.child ? Engine::Get().CreateObject("part", o) : o;
        Collider2D* c = nullptr;
        if (k.polygon) {
            auto* poly = holder->AddComponent<PolygonCollider2D>();
            poly->SetPoints({{-0.5f, -0.3f}, {0.6f, -0.4f}, {0.7f, 0.2f}, {0, 0.6f}, {-0.6f, 0.1f}});
            c = poly;
        } else {
            auto* box = holder->AddComponent<BoxCollider2D>();
            box->SetSize({1, 0.6f});
            c = box;
        }
        c->SetOffset(k.offset);
        colliders.push_back(c);
        x += 6;
    }
    // 90 frames are 1.5 s, enough to fall from y 3 onto the ground and tumble there, so both
    // flight and contact are compared.
    for (int frame = 0; frame < 90; ++frame) {
        RunFrames(1);
        for (size_t i = 0; i < colliders.size(); ++i)
            ExpectRectNear(colliders[i]->Bounds(), OutlineBox(*colliders[i]),
                           std::string(cases[i].name) + " frame " + std::to_string(frame));
    }
    // No frame runs between the move and the check: Bounds has to follow the transform at once
    // instead of waiting for the next physics step.
    for (Collider2D* c : colliders) {
        SceneObject& body = c->AttachedBody()->Object();
        body.GetTransform().SetPosition({body.GetTransform().Position().x, 9, 0});
        body.GetTransform().SetRotation(-70);
        ExpectRectNear(c->Bounds(), OutlineBox(*c), c->Object().Name() + " moved by the game");
        // The outlines reach less than 1.5 from their body's origin, so at y 9 they stay above
        // 7.5; bounds left over from the ground would be far below.
        EXPECT_GT(c->Bounds().y, 7.5f) << c->Object().Name();
    }
}

TEST_F(PhysicsBodyTest, BoundsOfShapesTooSmallForThePhysicsAreTheOutlines) {
    // The physics clamps these to a tiny box; the bounds stay what the outline says.
    SceneObject* o = Engine::Get().CreateObject("flat");
    o->GetTransform().SetPosition({1, 2, 0});
    o->AddComponent<Rigidbody2D>();
    auto* box = o->AddComponent<BoxCollider2D>();
    // No width at all: the bounds must say exactly 0, not the width of the clamped shape.
    box->SetSize({0, 1});
    SceneObject* p = Engine::Get().CreateObject("sliver");
    p->GetTransform().SetPosition({4, 2, 0});
    auto* poly = p->AddComponent<PolygonCollider2D>();
    // The sliver has no Rigidbody2D, so static colliders are covered as well; its legs of 0.001
    // are ten times the tolerance used to compare them.
    poly->SetPoints({{0, 0}, {0.001f, 0}, {0, 0.001f}});
    RunFrames(1);
    EXPECT_EQ(box->Bounds().width, 0);
    ExpectRectNear(poly->Bounds(), {4, 2, 0.001f, 0.001f}, "sliver");
}

TEST_F(PhysicsBodyTest, ScaleChangeRebuildsTheShape) {
    Ground(0);
    SceneObject* ball = Ball("ball", {0, 2});
    RunFrames(300);
    ball->GetTransform().SetLocalScale({2, 2, 1}); // radius 0.5 now
    RunFrames(300);
    // The ground's top at 0.5 plus the new radius; with the old shape the ball would stay at 0.75.
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.0f, 0.02f);
}

TEST_F(PhysicsBodyTest, MassOverridesDensityUnlessAutoMass) {
    // Radius 1 makes the area kPi, while the body's mass is 1 until told otherwise, so the two
    // sources of mass cannot be confused.
    SceneObject* o = Ball("ball", {0, 0}, 1.0f);
    auto* rb = o->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(rb->Mass(), 1, 1e-5f);
    rb->SetMass(3);
    EXPECT_NEAR(rb->Mass(), 3, 1e-5f);
    // Automatic mass takes over from the 3 set before.
    rb->SetUseAutoMass(true);
    EXPECT_NEAR(rb->Mass(), kPi, 1e-3f); // density 1 times the area
    // A new density reaches the mass of the body without a frame in between.
    o->GetComponent<CircleCollider2D>()->SetDensity(2);
    EXPECT_NEAR(rb->Mass(), 2 * kPi, 1e-3f);
}

TEST_F(PhysicsBodyTest, ChildCollidersRideTheBodyAndReparentedOnesJoinIt) {
    Ground(0);
    SceneObject* body = Engine::Get().CreateObject("body");
    body->GetTransform().SetPosition({0, 3, 0});
    // The body stands on one small foot; free to turn, it could tip over and spoil the height
    // checked below.
    body->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
    SceneObject* foot = Engine::Get().CreateObject("foot", body);
    foot->GetTransform().SetLocalPosition({0, -1, 0});
    auto* footBox = foot->AddComponent<BoxCollider2D>();
    footBox->SetSize({0.5f, 0.5f});
    // The foot has no body of its own and joins the nearest one above it as soon as it is added.
    EXPECT_EQ(footBox->AttachedBody(), body->GetComponent<Rigidbody2D>());

    SceneObject* loose = Engine::Get().CreateObject("loose");
    loose->GetTransform().SetPosition({0, 3, 0});
    auto* looseBox = loose->AddComponent<BoxCollider2D>();
    // Without a Rigidbody2D on it or above it, a collider belongs to no body and is static.
    EXPECT_EQ(looseBox->AttachedBody(), nullptr);
    loose->SetParent(body);
    // A change of parent is looked at only after a frame has run, here and when the box is let go
    // again.
    RunFrames(1);
    EXPECT_EQ(looseBox->AttachedBody(), body->GetComponent<Rigidbody2D>());

    RunFrames(400);
    // The foot (half height 0.25, 1 below the body) stands on the ground's top at 0.5.
    EXPECT_NEAR(body->GetTransform().Position().y, 0.5f + 0.25f + 1, 0.03f);
    // The box was at the body's own position when it joined, so it keeps the same height while
    // riding along.
    EXPECT_NEAR(loose->GetTransform().Position().y, body->GetTransform().Position().y, 0.03f);

    loose->SetParent(nullptr);
    RunFrames(1);
    EXPECT_EQ(looseBox->AttachedBody(), nullptr);
}

TEST_F(PhysicsBodyTest, PolygonsLandAndBadOutlinesAreLogged) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        bool warns;
        float restY; // height of the resting origin
    };
    // Three outlines have their lowest point at y 0, so they rest with the origin on the ground's
    // top, 0.5. The hollow notch and the two-point line warn, yet they still get a shape to land
    // on. Twelve corners are accepted without a warning.
    const Case cases[] = {
        {"triangle", {{-0.5f, 0}, {0.5f, 0}, {0, 1}}, false, 0.5f},
        {"notch", {{-0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {0, 0.2f}, {-0.5f, 1}}, true, 0.5f},
        {"line", {{0, 0}, {1, 0}}, true, 0.5f},
        {"twelve", {}, false, 0.5f + 0.5f},
    };
    // Quiet stops the output of the expected warnings; they are still counted.
    Log::SetQuiet(true);
    for (const Case& c : cases) {
        // Each outline gets an empty engine and fresh counts, so that a warning or a body from one
        // case cannot reach the next.
        Engine::Get().Reset();
        Log::ResetCounts();
        Ground(0);
        SceneObject* o = Engine::Get().CreateObject(c.name);
        o->GetTransform().SetPosition({0, 2, 0});
        o->AddComponent<Rigidbody2D>()->SetFreezeRotation(true);
        std::vector<Vec2> pts = c.points;
        // An empty list stands for a regular twelve-sided shape of radius 0.5, a corner every 30
        // degrees. The one at 270 degrees is 0.5 below the origin, so it rests at 1.0.
        if (pts.empty())
            for (int i = 0; i < 12; ++i)
                pts.push_back(Vec2(0.5f, 0).Rotated(30.0f * i));
        o->AddComponent<PolygonCollider2D>()->SetPoints(pts);
        // Rotation is frozen, so a shape resting on a single corner cannot roll and change the
        // height.
        RunFrames(300);
        EXPECT_EQ(Log::WarningCount() > 0, c.warns) << c.name;
        EXPECT_NEAR(o->GetTransform().Position().y, c.restY, 0.03f) << c.name;
    }
}

TEST_F(PhysicsBodyTest, TemplateFieldsAreRead) {
    std::ifstream in(COOKIE_TEST_DATA "/physics/crate.json");
    std::stringstream text;
    text << in.rdbuf();
    Value v;
    std::string error;
    ASSERT_TRUE(Value::Parse(text.str(), v, error)) << error;
    SceneObject* o = TemplateLoader::InstantiateValue(v, "crate.json", nullptr);
    ASSERT_NE(o, nullptr);
    auto* rb = o->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_TRUE(rb->IsKinematic());
    EXPECT_FLOAT_EQ(rb->GravityScale(), 0.5f);
    EXPECT_TRUE(rb->FreezeRotation());
    auto* poly = o->GetComponent<PolygonCollider2D>();
    ASSERT_NE(poly, nullptr);
    EXPECT_EQ(poly->Points().size(), 3u);
    EXPECT_FLOAT_EQ(poly->Friction(), 0.2f);
    EXPECT_FLOAT_EQ(poly->Bounciness(), 0.1f);
    EXPECT_TRUE(poly->IsTrigger());
    auto* circle = o->Find("Wheel")->GetComponent<CircleCollider2D>();
    ASSERT_NE(circle, nullptr);
    EXPECT_FLOAT_EQ(circle->Radius(), 0.3f);
    EXPECT_EQ(circle->Offset(), Vec2(0.1f, 0));
    EXPECT_FALSE(circle->Enabled());
    // The circle is disabled in the template, so it joins no body although its object sits below
    // one.
    EXPECT_EQ(circle->AttachedBody(), nullptr);
    EXPECT_EQ(o->GetComponent<BoxCollider2D>()->Size(), Vec2(2, 1));
    // The enabled box on the body's own object has joined it straight after loading, before any
    // frame.
    EXPECT_EQ(o->GetComponent<BoxCollider2D>()->AttachedBody(), rb);
    EXPECT_EQ(Log::ErrorCount(), 0);
}

} // namespace
