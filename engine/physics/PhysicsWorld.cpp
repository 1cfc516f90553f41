#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_SYSTEM(PhysicsWorld);

namespace {

const b2Vec2 kDefaultGravity(0, -9.81f);
// Box2D cannot make a shape of zero size; smaller sizes are clamped to this.
constexpr float kMinExtent = 0.001f;
// Hull points closer than this are merged (Box2D welds below half a linear slop).
constexpr float kWeldDistance = 0.005f;
constexpr float kPoseEpsilon = 1e-6f;

PhysicsWorld* s_instance = nullptr;

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
Rigidbody2D* BodyOf(b2Body* b) { return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer); }
Vec2 ToVec(b2Vec2 v) { return {v.x, v.y}; }

float AngleDelta(float a, float b) { return std::remainder(a - b, 2 * kPi); }

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Counter-clockwise convex hull without collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (p.size() < 3)
        return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    return h;
}

bool IsConvex(const std::vector<Vec2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        if (std::fabs(c) < 1e-9f)
            continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return true;
}

float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a * 0.5f;
}

b2AABB FixturesBox(b2Body* body, bool& any) {
    b2AABB box{};
    any = false;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, body->GetTransform(), i);
            if (any)
                box.Combine(a);
            else
                box = a;
            any = true;
        }
    return box;
}

} // namespace

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter, b2QueryCallback {
    enum class Kind { Begin, Continue, End };
    struct Event {
        Kind kind = Kind::Begin;
        bool trigger = false;
        Handle<Collider2D> a, b;
        const b2Contact* contact = nullptr; // only compared, never read
        Vec2 normal;                        // from a towards b
        Vec2 relativeVelocity;              // b's velocity minus a's
        int count = 0;
        Vec2 points[2];
    };

    explicit Impl(PhysicsWorld& w) : owner(w), world(kDefaultGravity) {
        world.SetContactListener(this);
        world.SetContactFilter(this);
    }

    void BeginContact(b2Contact* c) override { Record(c, Kind::Begin); }
    void EndContact(b2Contact* c) override { Record(c, Kind::End); }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        Collider2D* ca = ColliderOf(a);
        Collider2D* cb = ColliderOf(b);
        return !ca || !cb || owner.LayersCollide(ca->m_layer, cb->m_layer);
    }

    // Wakes every body whose shapes reach into a queried box.
    bool ReportFixture(b2Fixture* f) override {
        b2Body* b = f->GetBody();
        if (b->GetType() != b2_staticBody) {
            b->SetAwake(true);
            if (Rigidbody2D* rb = BodyOf(b))
                owner.MarkAwake(*rb);
        }
        return true;
    }

    void WakeAround(b2Body* body) {
        bool any = false;
        b2AABB box = FixturesBox(body, any);
        if (any)
            world.QueryAABB(this, box);
    }

    // `begun` is sorted once the step is over; the walk over awake bodies looks contacts up in it.
    bool BeganThisStep(const b2Contact* c) const { return std::binary_search(begun.begin(), begun.end(), c); }

    void Record(b2Contact* c, Kind kind) {
        b2Fixture* fa = c->GetFixtureA();
        b2Fixture* fb = c->GetFixtureB();
        Collider2D* ca = ColliderOf(fa);
        Collider2D* cb = ColliderOf(fb);
        if (!ca || !cb)
            return;
        b2Body* ba = fa->GetBody();
        b2Body* bb = fb->GetBody();
        if (kind != Kind::Continue) {
            // Box2D wakes both sides of a starting or ending touch; follow them.
            if (Rigidbody2D* rb = BodyOf(ba))
                owner.MarkAwake(*rb);
            if (Rigidbody2D* rb = BodyOf(bb))
                owner.MarkAwake(*rb);
        }
        if (kind == Kind::Begin)
            begun.push_back(c);
        Event& e = events.emplace_back();
        e.kind = kind;
        e.trigger = fa->IsSensor() || fb->IsSensor();
        e.a = ca->GetHandle<Collider2D>();
        e.b = cb->GetHandle<Collider2D>();
        e.contact = c;
        if (e.trigger || kind == Kind::End)
            return;
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        e.count = std::min(c->GetManifold()->pointCount, 2);
        e.normal = ToVec(wm.normal);
        for (int i = 0; i < e.count; ++i)
            e.points[i] = ToVec(wm.points[i]);
        b2Vec2 p = e.count > 0 ? wm.points[0] : ba->GetWorldCenter();
        e.relativeVelocity = ToVec(bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p));
    }

    PhysicsWorld& owner;
    b2World world;
    std::vector<Event> events;     // waiting to be delivered
    std::vector<Event> delivering; // being delivered now
    std::vector<const b2Contact*> begun; // contacts that began touching in the current step
    std::vector<Collider2D*> moved; // scratch: colliders that changed body
};

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>(*this)) {
    std::fill(std::begin(m_layerMask), std::end(m_layerMask), 0xffffffffu);
    s_instance = this;
}

PhysicsWorld::~PhysicsWorld() {
    if (s_instance == this)
        s_instance = nullptr;
}

PhysicsWorld* PhysicsWorld::Instance() { return s_instance; }

Vec2 PhysicsWorld::Gravity() const { return ToVec(m_impl->world.GetGravity()); }

void PhysicsWorld::SetGravity(Vec2 gravity) {
    m_impl->world.SetGravity(b2Vec2(gravity.x, gravity.y));
    for (b2Body* b = m_impl->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) {
            b->SetAwake(true);
            if (Rigidbody2D* rb = BodyOf(b))
                MarkAwake(*rb);
        }
}

void PhysicsWorld::SetIterations(int velocity, int position) {
    m_velocityIterations = std::max(1, velocity);
    m_positionIterations = std::max(1, position);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warn("PhysicsWorld: layer out of range in SetLayerCollision(" + std::to_string(a) + ", " +
                  std::to_string(b) + ")");
        return;
    }
    if (LayersCollide(a, b) == collide)
        return;
    if (collide) {
        m_layerMask[a] |= 1u << b;
        m_layerMask[b] |= 1u << a;
    } else {
        m_layerMask[a] &= ~(1u << b);
        m_layerMask[b] &= ~(1u << a);
    }
    for (b2Body* body = m_impl->world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31)
        return false;
    return (m_layerMask[a] >> b) & 1u;
}

b2World* PhysicsWorld::NativeWorld() const { return &m_impl->world; }

size_t PhysicsWorld::ContactCount() const { return static_cast<size_t>(m_impl->world.GetContactCount()); }

void PhysicsWorld::Step(float dt) {
    if (dt <= 0)
        return;
    SyncTransforms();
    m_impl->begun.clear();
    m_impl->world.Step(dt, m_velocityIterations, m_positionIterations);
    std::sort(m_impl->begun.begin(), m_impl->begun.end());
    PullAndCollect();
    Deliver();
}

void PhysicsWorld::MarkAwake(Rigidbody2D& body) {
    if (body.m_awakeListed || !body.m_b2)
        return;
    body.m_awakeListed = true;
    m_awake.push_back(&body);
}

namespace {
// The nearest enabled body on the collider's object or above it.
Rigidbody2D* FindBody(const Collider2D& c) {
    for (const SceneObject* o = &c.Object(); o; o = o->Parent())
        for (Rigidbody2D* rb : o->GetComponents<Rigidbody2D>())
            if (rb->Enabled() && !rb->IsDestroying())
                return rb;
    return nullptr;
}
} // namespace

void PhysicsWorld::EnsureBody(Rigidbody2D& rb) {
    if (rb.m_b2)
        return;
    Transform& t = rb.GetTransform();
    Vec3 p = t.Position();
    b2BodyDef d;
    d.type = rb.m_bodyType == Rigidbody2D::BodyType::Dynamic     ? b2_dynamicBody
             : rb.m_bodyType == Rigidbody2D::BodyType::Kinematic ? b2_kinematicBody
                                                                 : b2_staticBody;
    d.position.Set(p.x, p.y);
    d.angle = t.Rotation() * kDegToRad;
    d.linearVelocity.Set(rb.m_velocity.x, rb.m_velocity.y);
    d.angularVelocity = rb.m_angularVelocity * kDegToRad;
    d.linearDamping = rb.m_linearDrag;
    d.angularDamping = rb.m_angularDrag;
    d.gravityScale = rb.m_gravityScale;
    d.fixedRotation = rb.m_freezeRotation;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.m_b2 = m_impl->world.CreateBody(&d);
    rb.m_version = t.Version();
    rb.m_layer = rb.Object().Layer();
    rb.m_index = static_cast<int>(m_bodies.size());
    m_bodies.push_back(&rb);
    MarkAwake(rb);
    ApplyMass(rb);
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
    EnsureBody(rb);
    // Colliders already in the world that now belong to this body move onto it.
    for (Collider2D* c : rb.Object().GetComponentsInChildren<Collider2D>())
        if (c->m_inWorld && c->m_body != &rb && FindBody(*c) == &rb) {
            RemoveCollider(*c);
            AddCollider(*c);
        }
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
    if (!rb.m_b2)
        return;
    rb.m_velocity = ToVec(rb.m_b2->GetLinearVelocity());
    rb.m_angularVelocity = rb.m_b2->GetAngularVelocity() * kRadToDeg;
    std::vector<Collider2D*> carried = std::move(rb.m_colliders);
    rb.m_colliders.clear();
    for (Collider2D* c : carried) {
        DestroyFixtures(*c);
        c->m_body = nullptr;
        c->m_inWorld = false;
        DropLoose(*c);
    }
    m_impl->world.DestroyBody(rb.m_b2);
    rb.m_b2 = nullptr;
    m_bodies[rb.m_index] = m_bodies.back();
    m_bodies[rb.m_index]->m_index = rb.m_index;
    m_bodies.pop_back();
    rb.m_index = -1;
    if (rb.m_awakeListed) {
        std::erase(m_awake, &rb);
        rb.m_awakeListed = false;
    }
    // What the body carried falls to the next body up, or becomes static.
    for (Collider2D* c : carried)
        if (c->IsActiveAndEnabled())
            AddCollider(*c);
}

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.m_inWorld)
        return;
    c.m_inWorld = true;
    Transform& t = c.GetTransform();
    c.m_version = t.Version();
    c.m_layer = c.Object().Layer();
    Rigidbody2D* rb = FindBody(c);
    if (rb) {
        EnsureBody(*rb);
        c.m_body = rb;
        rb->m_colliders.push_back(&c);
    } else {
        b2BodyDef d;
        d.type = b2_staticBody;
        Vec3 p = t.Position();
        d.position.Set(p.x, p.y);
        d.angle = t.Rotation() * kDegToRad;
        c.m_staticBody = m_impl->world.CreateBody(&d);
    }
    if (!rb || &rb->Object() != &c.Object()) {
        c.m_looseIndex = static_cast<int>(m_loose.size());
        m_loose.push_back(&c);
    }
    BuildFixtures(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (!c.m_inWorld)
        return;
    c.m_inWorld = false;
    if (c.m_staticBody) {
        m_impl->WakeAround(c.m_staticBody);
        DestroyFixtures(c);
        m_impl->world.DestroyBody(c.m_staticBody);
        c.m_staticBody = nullptr;
    } else {
        DestroyFixtures(c);
        if (Rigidbody2D* rb = c.m_body) {
            std::erase(rb->m_colliders, &c);
            ApplyMass(*rb);
            rb->m_b2->SetAwake(true);
            MarkAwake(*rb);
        }
    }
    c.m_body = nullptr;
    DropLoose(c);
}

void PhysicsWorld::DropLoose(Collider2D& c) {
    if (c.m_looseIndex < 0)
        return;
    m_loose[c.m_looseIndex] = m_loose.back();
    m_loose[c.m_looseIndex]->m_looseIndex = c.m_looseIndex;
    m_loose.pop_back();
    c.m_looseIndex = -1;
}

void PhysicsWorld::RebuildCollider(Collider2D& c) {
    if (!c.m_inWorld)
        return;
    DestroyFixtures(c);
    BuildFixtures(c);
}

void PhysicsWorld::DestroyFixtures(Collider2D& c) {
    for (b2Fixture* f : c.m_fixtures)
        f->GetBody()->DestroyFixture(f);
    c.m_fixtures.clear();
}

void PhysicsWorld::BuildFixtures(Collider2D& c) {
    b2Body* body = c.m_staticBody ? c.m_staticBody : (c.m_body ? c.m_body->m_b2 : nullptr);
    if (!body)
        return;
    Transform& t = c.GetTransform();
    if (c.m_staticBody) {
        Vec3 p = t.Position();
        body->SetTransform(b2Vec2(p.x, p.y), t.Rotation() * kDegToRad);
    }
    const b2Transform xf = body->GetTransform();
    auto toBody = [&](Vec2 local) {
        Vec2 w = t.TransformPoint(local);
        return b2MulT(xf, b2Vec2(w.x, w.y));
    };
    const Vec3 s = t.LossyScale();
    c.m_scale = s;
    b2Vec2 rel = b2MulT(xf, b2Vec2(t.Position().x, t.Position().y));
    c.m_relPosition = ToVec(rel);
    c.m_relRotation = t.Rotation() - body->GetAngle() * kRadToDeg;

    b2FixtureDef fd;
    fd.friction = c.m_friction;
    fd.restitution = c.m_bounciness;
    fd.density = c.m_density;
    fd.isSensor = c.m_isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    auto add = [&](const b2Shape& shape) {
        fd.shape = &shape;
        c.m_fixtures.push_back(body->CreateFixture(&fd));
    };
    auto addBox = [&](Vec2 half, b2Vec2 centre, float angle) {
        b2PolygonShape box;
        box.SetAsBox(std::max(half.x, kMinExtent), std::max(half.y, kMinExtent), centre, angle);
        add(box);
    };

    switch (c.GetShape()) {
    case Collider2D::Shape::Circle: {
        b2CircleShape circle;
        circle.m_p = toBody(c.m_offset);
        circle.m_radius = std::max(c.LocalRadius() * std::max(std::fabs(s.x), std::fabs(s.y)), kMinExtent);
        add(circle);
        break;
    }
    case Collider2D::Shape::Box: {
        Vec2 size = static_cast<BoxCollider2D&>(c).Size();
        addBox({std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f}, toBody(c.m_offset),
               t.Rotation() * kDegToRad - body->GetAngle());
        break;
    }
    case Collider2D::Shape::Polygon: {
        std::vector<Vec2> local = c.LocalOutline();
        if (local.size() < 3 || !IsConvex(local)) {
            if (!c.m_warned)
                Log::Warn("PolygonCollider2D on \"" + c.Object().Name() +
                          (local.size() < 3 ? "\": fewer than 3 points" : "\": outline is not convex") +
                          ", using its convex hull");
            c.m_warned = true;
        }
        std::vector<Vec2> pts;
        for (Vec2 p : local)
            pts.push_back(ToVec(toBody(c.m_offset + p)));
        std::vector<Vec2> hull = ConvexHull(pts);
        std::vector<Vec2> welded;
        for (Vec2 p : hull)
            if (welded.empty() || (p - welded.back()).Length() >= kWeldDistance)
                welded.push_back(p);
        while (welded.size() > 1 && (welded.front() - welded.back()).Length() < kWeldDistance)
            welded.pop_back();
        if (welded.size() < 3 || std::fabs(Area(welded)) < kWeldDistance * kWeldDistance) {
            // Too small for Box2D: a tiny box where the shape is.
            Vec2 lo = pts.empty() ? ToVec(toBody(c.m_offset)) : pts[0], hi = lo;
            for (Vec2 p : pts) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            Vec2 mid = (lo + hi) * 0.5f;
            addBox((hi - lo) * 0.5f, b2Vec2(mid.x, mid.y), 0);
            break;
        }
        // One Box2D polygon holds at most b2_maxPolygonVertices points: split larger hulls into a fan.
        const size_t n = welded.size();
        for (size_t start = 1; start + 1 < n;) {
            size_t end = std::min(start + b2_maxPolygonVertices - 2, n - 1);
            b2Vec2 v[b2_maxPolygonVertices];
            int32 count = 0;
            v[count++].Set(welded[0].x, welded[0].y);
            for (size_t i = start; i <= end; ++i)
                v[count++].Set(welded[i].x, welded[i].y);
            b2PolygonShape poly;
            poly.Set(v, count);
            add(poly);
            start = end;
        }
        break;
    }
    }

    if (c.m_staticBody) {
        m_impl->WakeAround(body);
    } else if (c.m_body) {
        ApplyMass(*c.m_body);
        body->SetAwake(true);
        MarkAwake(*c.m_body);
    }
}

void PhysicsWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* b = rb.m_b2;
    if (!b || b->GetType() != b2_dynamicBody)
        return;
    b->ResetMassData();
    if (rb.m_useAutoMass || rb.m_mass <= 0)
        return;
    b2MassData md;
    b->GetMassData(&md);
    if (md.mass > 0 && b->GetFixtureList()) {
        md.I *= rb.m_mass / md.mass;
        md.mass = rb.m_mass;
        b->SetMassData(&md);
    } else {
        md.mass = rb.m_mass;
        b->SetMassData(&md);
    }
}

void PhysicsWorld::BodySettingsChanged(Rigidbody2D& rb) {
    b2Body* b = rb.m_b2;
    if (!b)
        return;
    b2BodyType type = rb.m_bodyType == Rigidbody2D::BodyType::Dynamic     ? b2_dynamicBody
                      : rb.m_bodyType == Rigidbody2D::BodyType::Kinematic ? b2_kinematicBody
                                                                          : b2_staticBody;
    if (b->GetType() != type)
        b->SetType(type);
    b->SetGravityScale(rb.m_gravityScale);
    b->SetLinearDamping(rb.m_linearDrag);
    b->SetAngularDamping(rb.m_angularDrag);
    b->SetFixedRotation(rb.m_freezeRotation);
    ApplyMass(rb);
    if (type != b2_staticBody) {
        b->SetAwake(true);
        MarkAwake(rb);
    }
}

void PhysicsWorld::SyncTransforms() {
    // A settled scene costs nothing here: the whole walk waits for some transform or layer to change.
    if (Transform::AnyChange() == m_seenChange && SceneObject::AnyLayerChange() == m_seenLayerChange)
        return;
    m_seenLayerChange = SceneObject::AnyLayerChange();
    for (Rigidbody2D* rb : m_bodies) {
        Transform& t = rb->GetTransform();
        const unsigned v = t.Version();
        if (v != rb->m_version) {
            rb->m_version = v;
            b2Body* b = rb->m_b2;
            const Vec3 p = t.Position();
            const float angle = t.Rotation() * kDegToRad;
            const b2Vec2& bp = b->GetPosition();
            if (std::fabs(p.x - bp.x) > kPoseEpsilon || std::fabs(p.y - bp.y) > kPoseEpsilon ||
                std::fabs(AngleDelta(angle, b->GetAngle())) > kPoseEpsilon) {
                if (b->GetType() == b2_staticBody)
                    m_impl->WakeAround(b);
                b->SetTransform(b2Vec2(p.x, p.y), angle);
                if (b->GetType() == b2_staticBody) {
                    m_impl->WakeAround(b);
                } else {
                    b->SetAwake(true);
                    MarkAwake(*rb);
                }
            }
            const Vec3 s = t.LossyScale();
            for (size_t i = 0; i < rb->m_colliders.size(); ++i) {
                Collider2D* c = rb->m_colliders[i];
                if (&c->Object() == &rb->Object() && !(c->m_scale == s))
                    RebuildCollider(*c);
            }
        }
        const int layer = rb->Object().Layer();
        if (layer != rb->m_layer) {
            rb->m_layer = layer;
            for (Collider2D* c : rb->m_colliders)
                if (&c->Object() == &rb->Object()) {
                    c->m_layer = layer;
                    for (b2Fixture* f : c->m_fixtures)
                        f->Refilter();
                }
        }
    }

    auto& moved = m_impl->moved;
    moved.clear();
    for (Collider2D* c : m_loose) {
        Transform& t = c->GetTransform();
        const unsigned v = t.Version();
        if (v != c->m_version) {
            c->m_version = v;
            if (FindBody(*c) != c->m_body) {
                moved.push_back(c); // re-parented onto or off a body
            } else if (c->m_staticBody) {
                b2Body* b = c->m_staticBody;
                const Vec3 p = t.Position();
                const float angle = t.Rotation() * kDegToRad;
                if (!(t.LossyScale() == c->m_scale)) {
                    m_impl->WakeAround(b);
                    RebuildCollider(*c);
                } else if (std::fabs(p.x - b->GetPosition().x) > kPoseEpsilon ||
                           std::fabs(p.y - b->GetPosition().y) > kPoseEpsilon ||
                           std::fabs(AngleDelta(angle, b->GetAngle())) > kPoseEpsilon) {
                    m_impl->WakeAround(b);
                    b->SetTransform(b2Vec2(p.x, p.y), angle);
                    m_impl->WakeAround(b);
                }
            } else if (c->m_body) {
                const b2Transform& xf = c->m_body->m_b2->GetTransform();
                const Vec3 p = t.Position();
                Vec2 rel = ToVec(b2MulT(xf, b2Vec2(p.x, p.y)));
                float relRot = t.Rotation() - c->m_body->m_b2->GetAngle() * kRadToDeg;
                if (!(t.LossyScale() == c->m_scale) || (rel - c->m_relPosition).Length() > kPoseEpsilon * 10 ||
                    std::fabs(AngleDelta(relRot * kDegToRad, c->m_relRotation * kDegToRad)) > kPoseEpsilon * 10)
                    RebuildCollider(*c);
            }
        }
        const int layer = c->Object().Layer();
        if (layer != c->m_layer) {
            c->m_layer = layer;
            for (b2Fixture* f : c->m_fixtures)
                f->Refilter();
        }
    }
    for (Collider2D* c : moved) {
        RemoveCollider(*c);
        AddCollider(*c);
    }
    m_seenChange = Transform::AnyChange();
}

void PhysicsWorld::PullAndCollect() {
    // The awake list grows while it is walked: touching neighbours of awake bodies join it, which
    // follows Box2D waking whole islands.
    for (size_t i = 0; i < m_awake.size();) {
        Rigidbody2D* rb = m_awake[i];
        b2Body* b = rb->m_b2;
        if (b->GetType() != b2_staticBody) {
            Transform& t = rb->GetTransform();
            const b2Vec2& p = b->GetPosition();
            t.SetPosition({p.x, p.y, t.Position().z});
            t.SetRotation(b->GetAngle() * kRadToDeg);
            rb->m_version = t.Version();
        }
        if (!b->IsAwake() || b->GetType() == b2_staticBody) {
            rb->m_awakeListed = false;
            m_awake[i] = m_awake.back();
            m_awake.pop_back();
            continue;
        }
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching())
                continue;
            b2Body* o = e->other;
            if (o->GetType() != b2_staticBody && o->IsAwake()) {
                if (Rigidbody2D* orb = BodyOf(o))
                    MarkAwake(*orb);
                if (o < b)
                    continue; // reported from the other side
            }
            if (!m_impl->BeganThisStep(c))
                m_impl->Record(c, Impl::Kind::Continue);
        }
        ++i;
    }
    // Only this walk moved transforms since the last sync, and it recorded what it wrote.
    m_seenChange = Transform::AnyChange();
}

namespace {

template <class F> void ForEachComponent(SceneObject& o, F&& f) {
    auto alive = o.GetHandle();
    for (size_t i = 0; alive && i < o.ComponentCount(); ++i)
        if (Component* c = o.ComponentAt(i); c && !c->IsDestroying())
            f(*c);
}

// The collider's object, and its body's object when that is another one.
template <class F> void ForEachReceiver(Collider2D& self, F&& f) {
    ForEachComponent(self.Object(), f);
    if (Rigidbody2D* rb = self.AttachedBody(); rb && &rb->Object() != &self.Object())
        ForEachComponent(rb->Object(), f);
}

} // namespace

void PhysicsWorld::Deliver() {
    std::swap(m_impl->events, m_impl->delivering);
    for (size_t i = 0; i < m_impl->delivering.size(); ++i) {
        const Impl::Event& e = m_impl->delivering[i];
        Collider2D* a = e.a.Get();
        Collider2D* b = e.b.Get();
        if (!a || !b)
            continue;
        if (e.trigger) {
            auto send = [&](Collider2D& self, Collider2D* other) {
                ForEachReceiver(self, [&](Component& c) {
                    if (e.kind == Impl::Kind::Begin)
                        c.OnTriggerBegin(other);
                    else if (e.kind == Impl::Kind::Continue)
                        c.OnTriggerContinue(other);
                    else
                        c.OnTriggerEnd(other);
                });
            };
            send(*a, b);
            if ((a = e.a.Get()) && (b = e.b.Get()))
                send(*b, a);
            continue;
        }
        Collision2D ca;
        ca.collider = a;
        ca.otherCollider = b;
        ca.otherObject = &b->Object();
        ca.rigidbody = a->AttachedBody();
        ca.otherRigidbody = b->AttachedBody();
        ca.relativeVelocity = e.relativeVelocity;
        ca.normal = e.normal;
        ca.contactCount = e.count;
        for (int k = 0; k < e.count; ++k)
            ca.contacts[k] = e.points[k];
        Collision2D cb = ca;
        std::swap(cb.collider, cb.otherCollider);
        std::swap(cb.rigidbody, cb.otherRigidbody);
        cb.otherObject = &a->Object();
        cb.relativeVelocity = -ca.relativeVelocity;
        cb.normal = -ca.normal;
        auto send = [&](Collider2D& self, const Collision2D& col) {
            ForEachReceiver(self, [&](Component& c) {
                if (e.kind == Impl::Kind::Begin)
                    c.OnCollisionBegin(col);
                else if (e.kind == Impl::Kind::Continue)
                    c.OnCollisionContinue(col);
                else
                    c.OnCollisionEnd(col);
            });
        };
        send(*a, ca);
        if (e.a.Get() && e.b.Get())
            send(*b, cb);
    }
    m_impl->delivering.clear();
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&c))
        RemoveBody(*rb);
    else if (auto* col = dynamic_cast<Collider2D*>(&c))
        RemoveCollider(*col);
}

void PhysicsWorld::OnReset() {
    while (!m_loose.empty())
        RemoveCollider(*m_loose.back());
    while (!m_bodies.empty()) {
        Rigidbody2D* rb = m_bodies.back();
        auto carried = rb->m_colliders;
        RemoveBody(*rb);
        for (Collider2D* c : carried)
            RemoveCollider(*c);
    }
    m_awake.clear();
    m_impl = std::make_unique<Impl>(*this);
    std::fill(std::begin(m_layerMask), std::end(m_layerMask), 0xffffffffu);
    m_velocityIterations = 8;
    m_positionIterations = 3;
}

} // namespace eng
