// A whole in-game frame (cookie behaviours, the cookie manager's pass over the pile, fixed physics
// steps, animation, UI; no drawing) over a settled pile of real cookie templates, against bare Box2D stepping
// the same bodies with the same steps. Piles of 100 and 400 cookies, settled first, then rebuilt asleep in
// both worlds. A third world, bare and settled by itself, is timed alongside to show what a pile's history
// costs Box2D.
#include "bench/Stats.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Resources.h"
#include "framework/resource/KelResource.h"
#include "game/ingame/CookieBase.h"
#include "game/ingame/CookieManager.h"
#include "game/ingame/InGame.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using bench::Median;

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kStep = 0.01f;
constexpr int kSettleLimit = 6000; // frames
constexpr int kRounds = 9;
constexpr int kFramesPerRound = 120;
constexpr float kScale = 0.45f; // cookies made smaller so 400 fit a box of a few screens

const char* const kKinds[] = {"CookieA", "CookieB", "CookieC", "CookieD", "CookieE", "CookieK", "CookieL"};

struct Wall {
    eng::Vec2 centre, half;
};
const Wall kWalls[] = {{{0, -3.5f}, {4, 0.5f}}, {{-3.4f, 12}, {0.2f, 16}}, {{3.4f, 12}, {0.2f, 16}}};

struct Pose {
    eng::Vec2 at;
    float degrees = 0;
};

// Runs the cookie manager once a frame, as the play screen's controller does.
class ManagerFrame : public eng::Behaviour {
public:
    GM::InGame::CookieManager manager;
    void OnFrame() override { manager.OnUpdate(); }
};

std::vector<eng::SceneObject*> BuildEngine(int count, const std::vector<Pose>* poses) {
    eng::Engine& engine = eng::Engine::Get();
    GM::InGame::CookieManager::m_Cookie.clear();
    if (auto* physics = engine.GetSystem<eng::PhysicsWorld>())
        physics->SetLayerCollision(GM::InGame::InGame::BoxLayer, GM::InGame::InGame::PlayFieldLayer, false);
    // The manager with its box and plate; this late in an endless game no check point is left to
    // clear the pile.
    ManagerFrame* frame = engine.CreateObject("InGame")->AddComponent<ManagerFrame>();
    frame->manager.Initialize(nullptr);
    GM::InGame::CookieManager::_checkPointCount.Set(-1);
    for (const Wall& w : kWalls) {
        eng::SceneObject* o = engine.CreateObject("wall");
        o->SetLayer(GM::InGame::InGame::PlayFieldLayer);
        o->GetTransform().SetPosition({w.centre.x, w.centre.y, 0});
        o->AddComponent<eng::BoxCollider2D>()->SetSize(w.half * 2);
    }
    std::vector<eng::SceneObject*> out;
    for (int i = 0; i < count; ++i) {
        const std::string path = std::string("Resources/Prefabs/Ingame/") + kKinds[i % 7];
        eng::SceneObject* o = engine.Instantiate(path);
        if (!o) return {};
        GM::InGame::InGame::SetLayer(o);
        o->GetTransform().SetLocalScale({kScale, kScale, 1});
        if (poses) {
            o->GetTransform().SetPosition({(*poses)[i].at.x, (*poses)[i].at.y, 0});
            o->GetTransform().SetRotation((*poses)[i].degrees);
        } else {
            o->GetTransform().SetPosition({-2.7f + (i % 10) * 0.6f, -2.5f + (i / 10) * 0.6f, 0});
        }
        // Play-field cookies as the generator makes them, so the manager counts them as they settle.
        if (auto* c = o->GetComponent<GM::InGame::CookieBase>())
            c->SetStatus(GM::InGame::CookieBase::eSTATUS::IN_BASKET);
        if (poses)
            if (auto* rb = o->GetComponent<eng::Rigidbody2D>()) rb->Sleep();
        out.push_back(o);
    }
    return out;
}

// The same bodies, bare: every collider of every cookie at the settled poses, asleep or awake.
void BuildBare(b2World& world, const std::vector<eng::SceneObject*>& pieces, bool awake = false) {
    for (const Wall& w : kWalls) {
        b2BodyDef d;
        d.position.Set(w.centre.x, w.centre.y);
        b2PolygonShape box;
        box.SetAsBox(w.half.x, w.half.y);
        world.CreateBody(&d)->CreateFixture(&box, 0);
    }
    for (eng::SceneObject* o : pieces) {
        b2BodyDef d;
        d.type = b2_dynamicBody;
        const eng::Vec3 p = o->GetTransform().Position();
        d.position.Set(p.x, p.y);
        d.angle = o->GetTransform().Rotation() * eng::kDegToRad;
        d.awake = awake;
        b2Body* body = world.CreateBody(&d);
        const eng::Vec3 s = o->GetTransform().LossyScale();
        auto fixture = [&](b2Shape& shape, const eng::Collider2D& c) {
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1;
            fd.friction = c.Friction();
            fd.restitution = c.Bounciness();
            fd.isSensor = c.IsTrigger();
            body->CreateFixture(&fd);
        };
        for (auto* c : o->GetComponentsInChildren<eng::CircleCollider2D>()) {
            b2CircleShape shape;
            shape.m_radius = c->Radius() * std::max(s.x, s.y);
            shape.m_p.Set(c->Offset().x * s.x, c->Offset().y * s.y);
            fixture(shape, *c);
        }
        for (auto* c : o->GetComponentsInChildren<eng::BoxCollider2D>()) {
            b2PolygonShape shape;
            shape.SetAsBox(c->Size().x * s.x / 2, c->Size().y * s.y / 2,
                           b2Vec2(c->Offset().x * s.x, c->Offset().y * s.y), 0);
            fixture(shape, *c);
        }
        for (auto* c : o->GetComponentsInChildren<eng::PolygonCollider2D>()) {
            const auto& pts = c->Points();
            if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) continue;
            b2Vec2 v[b2_maxPolygonVertices];
            for (size_t k = 0; k < pts.size(); ++k)
                v[k].Set((pts[k].x + c->Offset().x) * s.x, (pts[k].y + c->Offset().y) * s.y);
            b2PolygonShape shape;
            shape.Set(v, static_cast<int32>(pts.size()));
            fixture(shape, *c);
        }
    }
}

int AwakeBodies(const b2World& world) {
    int n = 0;
    for (const b2Body* b = world.GetBodyList(); b; b = b->GetNext())
        n += b->IsAwake() && b->GetType() == b2_dynamicBody;
    return n;
}

template <class F> double TimeMs(F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

bool RunPile(int count) {
    eng::Engine& engine = eng::Engine::Get();
    engine.Reset();
    std::vector<eng::SceneObject*> pieces = BuildEngine(count, nullptr);
    if (pieces.empty()) {
        std::fprintf(stderr, "playfield: cookie templates missing\n");
        return false;
    }
    eng::PhysicsWorld* world = eng::PhysicsWorld::Instance();
    int settle = 0;
    while (settle < kSettleLimit && (settle < 30 || world->AwakeBodyCount() > 0)) {
        engine.Frame(kFrame);
        ++settle;
    }
    std::vector<Pose> poses;
    for (eng::SceneObject* o : pieces)
        poses.push_back({o->GetTransform().Position().XY(), o->GetTransform().Rotation()});
    engine.Reset();
    pieces = BuildEngine(count, &poses);
    world = eng::PhysicsWorld::Instance();
    // First frames of the behaviours. Rebuilding the colliders at the cookies' scale wakes the pile,
    // so it settles again until asleep; the bare world is then built asleep at the poses it ends in.
    int resettle = 0;
    while (resettle < kSettleLimit && (resettle < 30 || world->AwakeBodyCount() > 0)) {
        engine.Frame(kFrame);
        ++resettle;
    }
    b2World bare(b2Vec2(0, -9.81f));
    BuildBare(bare, pieces);
    for (int i = 0; i < 50; ++i)
        bare.Step(kStep, 8, 3);

    // For comparison only: a bare world that settled by itself from the same poses. Its contacts
    // were made and dropped while it settled, as the engine's were, and it steps slower than the
    // one built asleep; the gap between the two is Box2D's, not the engine's.
    b2World settled(b2Vec2(0, -9.81f));
    BuildBare(settled, pieces, true);
    int settledSteps = 0;
    while (settledSteps < kSettleLimit * 2 && (settledSteps < 50 || AwakeBodies(settled) > 0)) {
        settled.Step(kStep, 8, 3);
        ++settledSteps;
    }

    // The engine takes 0.01 s steps from the accumulated frame time; bare Box2D takes as many.
    const int steps = static_cast<int>(kFramesPerRound * kFrame / kStep + 0.5f);
    auto bareRound = [&](b2World& w) {
        return TimeMs([&] {
                   for (int i = 0; i < steps; ++i)
                       w.Step(kStep, 8, 3);
               }) /
               kFramesPerRound;
    };
    std::vector<double> a, b;
    for (int r = 0; r < kRounds; ++r) {
        a.push_back(TimeMs([&] {
                        for (int i = 0; i < kFramesPerRound; ++i)
                            engine.Frame(kFrame);
                    }) /
                    kFramesPerRound);
        b.push_back(bareRound(bare));
    }
    const double ma = Median(a), mb = Median(b);
    // The settled world in rounds of its own with the asleep one, so the figures above keep their
    // conditions.
    std::vector<double> c, d;
    for (int r = 0; r < kRounds; ++r) {
        c.push_back(bareRound(settled));
        d.push_back(bareRound(bare));
    }
    const double mc = Median(c), md = Median(d);
    size_t live = 0;
    for (eng::SceneObject* o : pieces)
        live += o->ActiveInHierarchy();
    std::fprintf(
        stderr,
        "pile%d settled in %d frames, again in %d; %zu of %zu cookies live, %zu awake, %zu contacts\n", count,
        settle, resettle, live, pieces.size(), world->AwakeBodyCount(), world->ContactCount());
    std::fprintf(stderr, "pile%d manager: %zu cookies, %d counted, %d moving\n", count,
                 GM::InGame::CookieManager::m_Cookie.size(),
                 GM::InGame::CookieManager::GetTotalCookieCount().Get(),
                 GM::InGame::CookieManager::GetMoveCookieCount());
    std::fprintf(stderr, "pile%d bare: %d contacts built asleep; %d after settling by itself in %d steps\n",
                 count, bare.GetContactCount(), settled.GetContactCount(), settledSteps);
    std::printf("playfield.pile%d.ms: %.5f\n", count, ma);
    std::printf("box2d.pile%d.ms: %.5f\n", count, mb);
    std::printf("playfield.pile%d.ratio: %.3f\n", count, mb > 0 ? ma / mb : 0.0);
    std::printf("box2d_settled.pile%d.ms: %.5f\n", count, mc);
    std::printf("box2d_settled.pile%d.ratio: %.3f\n", count, md > 0 ? mc / md : 0.0);
    engine.Reset();
    GM::InGame::CookieManager::m_Cookie.clear();
    return true;
}

} // namespace

int main() {
    eng::Resources::SetRoot(COOKIE_ASSET_DIR);
    for (const char* id : {"basket", "basket2"})
        KelResource::AddResObjectWithGroup("BOOT", id, std::string("Resources/Prefabs/Ingame/") + id);
    // Counted cookies show their price.
    KelResource::AddResObjectWithGroup("BOOT", "score_display", "Resources/Prefabs/Ingame/ScoreDisplay");
    KelResource::LoadGroup("BOOT");
    bool ok = RunPile(100) && RunPile(400);
    return ok ? 0 : 1;
}
