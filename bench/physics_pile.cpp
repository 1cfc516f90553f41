// The cost of stepping a settled pile of 300 mixed circle and polygon bodies through the engine's
// physics layer, against bare Box2D stepping the same bodies with the same step, side by side.
#include "bench/Stats.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

using bench::Median;

// Each body carries one collider or fixture, circles and polygons in turn, so 150 of each.
constexpr int kBodies = 300;
constexpr float kStep = 0.01f;
// The most steps a settling loop may take: at 0.01 s each, 200 simulated seconds. A pile that
// never falls wholly asleep is measured as it stands then.
constexpr int kSettleLimit = 20000;
constexpr int kRounds = 15;
constexpr int kStepsPerRound = 400;

// `size` is a circle's radius, or the distance from a polygon's centre to its corners. `sides` is
// filled in for circles too but goes unread there.
struct Piece {
    eng::Vec2 at;
    bool circle;
    float size;
    int sides; // polygons
};

// The fixed seed makes every call return the same list in the same order. BuildEngine and
// BuildBare each call it afresh and count on pose i belonging to piece i.
std::vector<Piece> Pieces() {
    std::vector<Piece> out;
    unsigned seed = 12345;
    auto rnd = [&] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result lies in
        // [0, 1).
        return (seed >> 8) / float(1 << 24);
    };
    for (int i = 0; i < kBodies; ++i) {
        Piece p;
        // Twelve to a row: piece 25 is in column 1 of row 2, at x = -2.13 plus up to 0.05 and y =
        // 1.6.
        p.at = {-2.6f + (i % 12) * 0.47f + rnd() * 0.05f, 0.6f + (i / 12) * 0.5f};
        p.circle = i % 2 == 0;
        p.size = 0.15f + rnd() * 0.07f;
        // Only odd i are polygons, so halving i first lets them run through all of 4, 5, 6 and 7
        // sides; i % 4 alone would give just 5 and 7.
        p.sides = 4 + (i / 2) % 4;
        out.push_back(p);
    }
    return out;
}

std::vector<eng::Vec2> Outline(const Piece& p) {
    std::vector<eng::Vec2> pts;
    // The 45 degree start gives a four-sided piece level and upright edges.
    for (int k = 0; k < p.sides; ++k)
        pts.push_back(eng::Vec2(p.size, 0).Rotated(360.0f * k / p.sides + 45.0f));
    return pts;
}

// Ground and two walls, as (centre, half size).
struct Wall {
    eng::Vec2 centre, half;
};
// The ground's top is at y = 0 and the walls' inner faces are at x = -3 and x = 3.
const Wall kWalls[] = {{{0, -0.5f}, {4, 0.5f}}, {{-3.2f, 3}, {0.2f, 4}}, {{3.2f, 3}, {0.2f, 4}}};

struct Pose {
    eng::Vec2 at;
    float degrees = 0;
};

// The pile through the engine: at the spawn points, or asleep at given poses.
std::vector<eng::SceneObject*> BuildEngine(const std::vector<Pose>* poses = nullptr) {
    std::vector<eng::SceneObject*> pieces;
    eng::Engine& engine = eng::Engine::Get();
    for (const Wall& w : kWalls) {
        eng::SceneObject* o = engine.CreateObject("wall");
        o->GetTransform().SetPosition({w.centre.x, w.centre.y, 0});
        o->AddComponent<eng::BoxCollider2D>()->SetSize(w.half * 2);
    }
    const std::vector<Piece> all = Pieces();
    for (size_t i = 0; i < all.size(); ++i) {
        const Piece& p = all[i];
        eng::SceneObject* o = engine.CreateObject("piece");
        o->GetTransform().SetPosition({p.at.x, p.at.y, 0});
        if (poses) {
            o->GetTransform().SetPosition({(*poses)[i].at.x, (*poses)[i].at.y, 0});
            o->GetTransform().SetRotation((*poses)[i].degrees);
        }
        auto* rb = o->AddComponent<eng::Rigidbody2D>();
        rb->SetUseAutoMass(true);
        if (p.circle)
            o->AddComponent<eng::CircleCollider2D>()->SetRadius(p.size);
        else
            o->AddComponent<eng::PolygonCollider2D>()->SetPoints(Outline(p));
        // Sleep comes last, once pose and collider are set. Should a body wake all the same, main
        // steps the rebuilt pile again before timing it.
        if (poses) rb->Sleep();
        pieces.push_back(o);
    }
    return pieces;
}

// The same bodies, bare, asleep at the given poses.
void BuildBare(b2World& world, const std::vector<Pose>& poses) {
    for (const Wall& w : kWalls) {
        b2BodyDef d;
        d.position.Set(w.centre.x, w.centre.y);
        b2PolygonShape box;
        box.SetAsBox(w.half.x, w.half.y);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.friction = 0.4f;
        world.CreateBody(&d)->CreateFixture(&fd);
    }
    const std::vector<Piece> pieces = Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        const Piece& p = pieces[i];
        b2BodyDef d;
        d.type = b2_dynamicBody;
        d.position.Set(poses[i].at.x, poses[i].at.y);
        d.angle = poses[i].degrees * eng::kDegToRad;
        // Damping and friction are written out because Box2D's own defaults differ. The comparison
        // holds only while these equal what the engine gives its bodies.
        d.angularDamping = 0.05f;
        d.awake = false;
        b2Body* body = world.CreateBody(&d);
        b2FixtureDef fd;
        fd.friction = 0.4f;
        fd.density = 1;
        // Both shapes are declared outside the branches because `fd.shape` points at one of them
        // until CreateFixture makes its own copy.
        b2CircleShape circle;
        b2PolygonShape poly;
        if (p.circle) {
            circle.m_radius = p.size;
            fd.shape = &circle;
        } else {
            // Box2D's usual limit of 8 corners; Pieces makes at most 7.
            b2Vec2 v[8];
            auto pts = Outline(p);
            for (size_t k = 0; k < pts.size(); ++k)
                v[k].Set(pts[k].x, pts[k].y);
            poly.Set(v, static_cast<int32>(pts.size()));
            fd.shape = &poly;
        }
        body->CreateFixture(&fd);
    }
}

// Walls are not counted, so they cannot keep the settling loop going.
int AwakeCount(b2World& world) {
    int n = 0;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        n += b->GetType() == b2_dynamicBody && b->IsAwake();
    return n;
}

// Mean milliseconds per step. The clock is read only twice a round, so its own cost is spread over
// 400 steps.
template <class F> double TimeSteps(F&& step) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsPerRound; ++i)
        step();
    auto t1 = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(t1 - t0).count() / kStepsPerRound;
}

} // namespace

int main() {
    eng::Engine& engine = eng::Engine::Get();
    engine.Reset();
    eng::PhysicsWorld* world = eng::PhysicsWorld::Instance();
    if (!world) {
        std::fprintf(stderr, "no physics world\n");
        return 1;
    }
    // Settle the pile through the engine once, then build it again in both worlds from the settled
    // poses, asleep: both then hold the same bodies and the same touching pairs, with no history
    // (fattened broad-phase boxes from the fall) that would make one world's pile dearer than the other's.
    std::vector<eng::SceneObject*> pieces = BuildEngine();
    int settle = 0;
    // The first ten steps run whatever the awake count says.
    while (settle < kSettleLimit && (settle < 10 || world->AwakeBodyCount() > 0)) {
        world->Step(kStep);
        ++settle;
    }
    // Poses are copied out before Reset; the world and the pieces are then fetched anew, and the
    // old pointers are not used again.
    std::vector<Pose> poses;
    for (eng::SceneObject* o : pieces)
        poses.push_back({o->GetTransform().Position().XY(), o->GetTransform().Rotation()});
    engine.Reset();
    world = eng::PhysicsWorld::Instance();
    pieces = BuildEngine(&poses);
    b2World bare(b2Vec2(0, -9.81f));
    BuildBare(bare, poses);
    int ours = 0, theirs = 0;
    while (ours < 10 || (ours < kSettleLimit && world->AwakeBodyCount() > 0)) {
        world->Step(kStep);
        ++ours;
    }
    while (theirs < 10 || (theirs < kSettleLimit && AwakeCount(bare) > 0)) {
        // Gravity, step and the 8 velocity and 3 position iterations must match the engine's for
        // the ratio to mean anything.
        bare.Step(kStep, 8, 3);
        ++theirs;
    }
    std::fprintf(stderr, "pile settled in %d steps; ", settle);
    std::fprintf(
        stderr,
        "settled after %d (engine: %zu awake, %zu contacts) and %d (bare: %d awake, %d contacts) steps\n",
        ours, world->AwakeBodyCount(), world->ContactCount(), theirs, AwakeCount(bare),
        bare.GetContactCount());

    std::vector<double> a, b;
    for (int r = 0; r < kRounds; ++r) {
        // The worlds take turns round by round, so a machine that slows down midway affects both,
        // and the median drops stray rounds.
        a.push_back(TimeSteps([&] { world->Step(kStep); }));
        b.push_back(TimeSteps([&] { bare.Step(kStep, 8, 3); }));
    }
    double ma = Median(a), mb = Median(b);
    std::printf("physics.pile300.ms: %.5f\n", ma);
    std::printf("box2d.pile300.ms: %.5f\n", mb);
    std::printf("physics.pile300.ratio: %.3f\n", mb > 0 ? ma / mb : 0.0);
    engine.Reset();
    return 0;
}
