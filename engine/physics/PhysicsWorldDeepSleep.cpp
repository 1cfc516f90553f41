// Deep sleep: the buried part of a large resting pile is held out of the solver as static bodies.
#include "engine/physics/PhysicsWorldImpl.h"

#include <deque>

namespace eng {

using PhysicsGlue::BodyOf;

namespace {

// A body of a resting island: where it stands across gravity, and its highest point along "up".
struct Resting {
    Rigidbody2D* body;
    float across;
    float top;
};

// Asks the world for every fixture whose box comes within a slop of one of the body's shapes.
void QueryNear(b2World& world, b2Body* body, b2QueryCallback& query) {
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
        for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, body->GetTransform(), k);
            a.lowerBound -= b2Vec2(b2_linearSlop, b2_linearSlop);
            a.upperBound += b2Vec2(b2_linearSlop, b2_linearSlop);
            world.QueryAABB(&query, a);
        }
}

} // namespace

void PhysicsWorld::SetDeepSleep(const DeepSleep& settings) {
    m_deepSleep = settings;
    if (m_deepSleep.enabled) return;
    for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(m_bodies))
        if (rb->m_held) Release(*rb);
    while (!m_deep.empty())
        ForgetDeep(*m_deep.back());
    for (Rigidbody2D* rb : m_slept)
        rb->m_slept = false;
    m_slept.clear();
}

void PhysicsWorld::DeepSleepStep(float dt) {
    m_clock += dt;
    ReleaseQueued();
    if (!m_slept.empty()) {
        if (m_deepSleep.enabled) FindDeepBodies();
        for (Rigidbody2D* rb : m_slept)
            rb->m_slept = false;
        m_slept.clear();
    }
    // Hold the deep bodies that have slept long enough; drop the ones that woke.
    for (size_t i = 0; i < m_deep.size();) {
        Rigidbody2D* rb = m_deep[i];
        b2Body* b = rb->m_b2;
        const bool woke = !b || b->IsAwake() || b->GetType() != b2_dynamicBody;
        if (!woke && m_clock - rb->m_deepSince < m_deepSleep.restSeconds) {
            ++i;
            continue;
        }
        rb->m_deepListed = false;
        m_deep[i] = m_deep.back();
        m_deep.pop_back();
        if (!woke) Hold(*rb);
    }
}

void PhysicsWorld::FindDeepBodies() {
    const b2Vec2 g = m_impl->world.GetGravity();
    const float gl = g.Length();
    if (gl <= 0) return;
    const b2Vec2 up(-g.x / gl, -g.y / gl);
    const b2Vec2 side(up.y, -up.x);
    std::vector<Rigidbody2D*> stack;
    std::vector<Resting> island;
    // Marks above this one belong to islands gathered in this pass.
    const unsigned pass = m_groupMark;
    for (Rigidbody2D* seed : m_slept) {
        // Bodies of one Box2D island fall asleep in the same step: gather each island from the ones
        // that just did, through touching contacts, and note whether it rests on held bodies.
        if (seed->m_groupMark > pass || !seed->m_b2) continue;
        const unsigned mark = ++m_groupMark;
        island.clear();
        bool onHeld = false;
        seed->m_groupMark = mark;
        stack.push_back(seed);
        while (!stack.empty()) {
            Rigidbody2D* rb = stack.back();
            stack.pop_back();
            b2Body* b = rb->m_b2;
            float top = -1e30f;
            bool any = false;
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                for (int32 k = 0; k < f->GetShape()->GetChildCount(); ++k) {
                    b2AABB a;
                    f->GetShape()->ComputeAABB(&a, b->GetTransform(), k);
                    for (const b2Vec2& c :
                         {a.lowerBound, a.upperBound, b2Vec2(a.lowerBound.x, a.upperBound.y),
                          b2Vec2(a.upperBound.x, a.lowerBound.y)})
                        top = std::max(top, b2Dot(c, up));
                    any = true;
                }
            if (any) island.push_back({rb, b2Dot(b->GetWorldCenter(), side), top});
            for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
                if (!e->contact->IsTouching()) continue;
                Rigidbody2D* other = BodyOf(e->other);
                if (!other) continue;
                if (other->m_held)
                    onHeld = true;
                else if (other->m_slept && other->m_groupMark != mark) {
                    other->m_groupMark = mark;
                    stack.push_back(other);
                }
            }
        }
        if (!onHeld && static_cast<int>(island.size()) < m_deepSleep.minBodies) continue;
        // The local top of each body: the highest point among the island's bodies within `reach`
        // across gravity, a sliding maximum over the bodies sorted across.
        std::sort(island.begin(), island.end(),
                  [](const Resting& a, const Resting& b) { return a.across < b.across; });
        std::deque<size_t> window; // indices of decreasing tops
        size_t next = 0;
        for (size_t i = 0; i < island.size(); ++i) {
            while (next < island.size() && island[next].across <= island[i].across + m_deepSleep.reach) {
                while (!window.empty() && island[window.back()].top <= island[next].top)
                    window.pop_back();
                window.push_back(next++);
            }
            while (island[window.front()].across < island[i].across - m_deepSleep.reach)
                window.pop_front();
            const float localTop = island[window.front()].top;
            Rigidbody2D* rb = island[i].body;
            if (island[i].top <= localTop - m_deepSleep.depth && !rb->m_deepListed &&
                rb->m_bodyType == Rigidbody2D::BodyType::Dynamic) {
                rb->m_deepListed = true;
                rb->m_deepSince = m_clock;
                m_deep.push_back(rb);
            }
        }
    }
}

void PhysicsWorld::Hold(Rigidbody2D& rb) {
    b2Body* b = rb.m_b2;
    if (rb.m_held || !b || b->GetType() != b2_dynamicBody) return;
    rb.m_heldMass = b->GetMass();
    // Box2D wakes the bodies touching one that changes type; nothing moved, so the ones that slept
    // go back to sleep.
    m_neighbours.clear();
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
        if (e->other->GetType() == b2_dynamicBody && !e->other->IsAwake()) m_neighbours.push_back(e->other);
    // Its touches end and begin again as the body changes type; they are not the game's.
    m_impl->quiet = true;
    b->SetType(b2_staticBody);
    m_impl->quiet = false;
    for (b2Body* other : m_neighbours)
        other->SetAwake(false);
    rb.m_held = true;
    ++m_heldCount;
}

void PhysicsWorld::Release(Rigidbody2D& rb) {
    b2Body* b = rb.m_b2;
    if (!rb.m_held) return;
    rb.m_held = false;
    --m_heldCount;
    if (!b) return;
    m_impl->quiet = true;
    b->SetType(b2_dynamicBody);
    m_impl->quiet = false;
    ApplyMass(rb);
    b->SetAwake(true);
    MarkAwake(rb);
}

void PhysicsWorld::ReleaseQueued() {
    // Releasing may queue more (a body that comes back lets go of its neighbours' support).
    while (!m_toRelease.empty()) {
        std::vector<Rigidbody2D*> batch = std::move(m_toRelease);
        m_toRelease.clear();
        for (Rigidbody2D* rb : batch)
            Release(*rb);
    }
}

void PhysicsWorld::ReleaseMoved(Rigidbody2D& rb) {
    if (!rb.m_held) return;
    ReleaseAround(rb.m_b2);
    Release(rb);
    if (!m_impl->world.IsLocked()) ReleaseQueued();
}

void PhysicsWorld::ReleaseReshaped(b2Body* body, size_t queued) {
    if (m_heldCount == 0 || !body) return;
    ReleaseAround(body);
    if (Rigidbody2D* rb = BodyOf(body); rb && rb->m_held) m_toRelease.push_back(rb);
    // Held bodies never touch each other in Box2D (both are static): follow them by their boxes.
    struct Query : b2QueryCallback {
        std::vector<Rigidbody2D*>* out;
        unsigned mark;
        bool ReportFixture(b2Fixture* f) override {
            if (Rigidbody2D* rb = BodyOf(f->GetBody()); rb && rb->m_held && rb->m_groupMark != mark) {
                rb->m_groupMark = mark;
                out->push_back(rb);
            }
            return true;
        }
    } query;
    query.out = &m_toRelease;
    query.mark = ++m_groupMark;
    for (size_t i = std::min(queued, m_toRelease.size()); i < m_toRelease.size(); ++i)
        m_toRelease[i]->m_groupMark = query.mark;
    for (size_t i = std::min(queued, m_toRelease.size()); i < m_toRelease.size(); ++i) {
        if (b2Body* held = m_toRelease[i]->m_b2; held && m_toRelease[i]->m_held)
            QueryNear(m_impl->world, held, query);
    }
    if (!m_impl->world.IsLocked()) ReleaseQueued();
}

void PhysicsWorld::ReleaseAround(b2Body* body) {
    if (m_heldCount == 0 || !body) return;
    struct Query : b2QueryCallback {
        std::vector<Rigidbody2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            if (Rigidbody2D* rb = BodyOf(f->GetBody()); rb && rb->m_held) out->push_back(rb);
            return true;
        }
    } query;
    query.out = &m_toRelease;
    QueryNear(m_impl->world, body, query);
}

void PhysicsWorld::ForgetDeep(Rigidbody2D& rb) {
    if (rb.m_deepListed) {
        std::erase(m_deep, &rb);
        rb.m_deepListed = false;
    }
    if (rb.m_slept) {
        std::erase(m_slept, &rb);
        rb.m_slept = false;
    }
    std::erase(m_toRelease, &rb);
}

} // namespace eng
