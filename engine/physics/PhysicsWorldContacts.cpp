// PhysicsWorld's contacts: captured while Box2D steps, delivered to the components once the
// step is over.
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>

namespace eng {

bool PhysicsWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = PhysicsGlue::ColliderOf(a);
    Collider2D* cb = PhysicsGlue::ColliderOf(b);
    return !ca || !cb || owner.LayersCollide(ca->m_layer, cb->m_layer);
}

namespace {

// What the components that hear about a collider's contacts want of them: its object's, and its
// body's object's when that is another one.
unsigned ContactInterest(Collider2D& self) {
    unsigned wants = 0;
    auto add = [&](const SceneObject& o) {
        for (size_t i = 0; i < o.ComponentCount(); ++i)
            if (const Component* c = o.ComponentAt(i); c && !c->IsDestroying()) wants |= c->ContactHooks();
    };
    add(self.Object());
    if (Rigidbody2D* rb = self.AttachedBody(); rb && &rb->Object() != &self.Object()) add(rb->Object());
    return wants;
}

// The hook of an event kind, in the order of the Kind enumeration: begin, continue, end.
unsigned HookOf(int kind, bool trigger) {
    static constexpr unsigned kCollision[] = {Component::kCollisionBegin, Component::kCollisionContinue,
                                              Component::kCollisionEnd};
    static constexpr unsigned kTrigger[] = {Component::kTriggerBegin, Component::kTriggerContinue,
                                            Component::kTriggerEnd};
    return trigger ? kTrigger[kind] : kCollision[kind];
}

} // namespace

unsigned PhysicsWorld::Impl::Interest(Collider2D& c) {
    // Kept until a component anywhere changes its answer, or the collider moves to another body.
    const unsigned seen = Component::AnyContactHooksChange();
    if (c.m_interestSeen != seen || c.m_interestBody != c.m_body) {
        c.m_interest = ContactInterest(c);
        c.m_interestSeen = seen;
        c.m_interestBody = c.m_body;
    }
    return c.m_interest;
}

bool PhysicsWorld::Impl::WantsContinue(b2Contact* c) {
    Collider2D* ca = PhysicsGlue::ColliderOf(c->GetFixtureA());
    Collider2D* cb = PhysicsGlue::ColliderOf(c->GetFixtureB());
    if (!ca || !cb || quiet) return false;
    const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    return (Interest(*ca) | Interest(*cb)) & HookOf(static_cast<int>(Kind::Continue), trigger);
}

void PhysicsWorld::Impl::Record(b2Contact* c, Kind kind) {
    b2Fixture* fa = c->GetFixtureA();
    b2Fixture* fb = c->GetFixtureB();
    Collider2D* ca = PhysicsGlue::ColliderOf(fa);
    Collider2D* cb = PhysicsGlue::ColliderOf(fb);
    if (!ca || !cb || quiet) return;
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    if (kind == Kind::End && owner.m_heldCount > 0) {
        // A held body that loses a touch may have lost its support.
        for (b2Body* side : {ba, bb})
            if (Rigidbody2D* rb = PhysicsGlue::BodyOf(side); rb && rb->m_held)
                owner.m_toRelease.push_back(rb);
    }
    if (kind != Kind::Continue) {
        // Box2D wakes both sides of a starting or ending touch; follow them.
        if (Rigidbody2D* rb = PhysicsGlue::BodyOf(ba)) owner.MarkAwake(*rb);
        if (Rigidbody2D* rb = PhysicsGlue::BodyOf(bb)) owner.MarkAwake(*rb);
    }
    if (kind == Kind::Begin) begun.push_back(c);
    const bool trigger = fa->IsSensor() || fb->IsSensor();
    const unsigned wants = Interest(*ca) | Interest(*cb);
    if (!(wants & HookOf(static_cast<int>(kind), trigger))) return; // nobody on either side takes this hook
    Event& e = events.emplace_back();
    e.kind = kind;
    e.trigger = trigger;
    e.a = ca->GetHandle<Collider2D>();
    e.b = cb->GetHandle<Collider2D>();
    e.contact = c;
    if (e.trigger || kind == Kind::End || !(wants & Component::kCollisionDetails)) return;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    e.count = std::min(c->GetManifold()->pointCount, 2);
    e.normal = PhysicsGlue::ToVec(wm.normal);
    for (int i = 0; i < e.count; ++i)
        e.points[i] = PhysicsGlue::ToVec(wm.points[i]);
    b2Vec2 p = e.count > 0 ? wm.points[0] : ba->GetWorldCenter();
    e.relativeVelocity =
        PhysicsGlue::ToVec(bb->GetLinearVelocityFromWorldPoint(p) - ba->GetLinearVelocityFromWorldPoint(p));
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
            t.SetPositionAndRotation({p.x, p.y, t.Position().z}, b->GetAngle() * kRadToDeg);
            rb->m_version = t.Version();
        }
        if (!b->IsAwake() || b->GetType() == b2_staticBody) {
            if (b->GetType() == b2_dynamicBody && m_deepSleep.enabled && !rb->m_slept) {
                rb->m_slept = true;
                m_slept.push_back(rb);
            }
            rb->m_awakeListed = false;
            m_awake[i] = m_awake.back();
            m_awake.pop_back();
            continue;
        }
        // Held bodies touching one that moves fast come back into the solver.
        const bool releases = m_heldCount > 0 && b->GetLinearVelocity().LengthSquared() >
                                                     m_deepSleep.releaseSpeed * m_deepSleep.releaseSpeed;
        for (b2ContactEdge* e = b->GetContactList(); e; e = e->next) {
            b2Contact* c = e->contact;
            if (!c->IsTouching()) continue;
            b2Body* o = e->other;
            if (releases)
                if (Rigidbody2D* orb = PhysicsGlue::BodyOf(o); orb && orb->m_held) m_toRelease.push_back(orb);
            if (o->GetType() != b2_staticBody && o->IsAwake()) {
                if (Rigidbody2D* orb = PhysicsGlue::BodyOf(o)) MarkAwake(*orb);
                if (o < b) continue; // reported from the other side
            }
            if (m_impl->WantsContinue(c) && !m_impl->BeganThisStep(c))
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
        if (Component* c = o.ComponentAt(i); c && !c->IsDestroying()) f(*c);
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
        if (!a || !b) continue;
        if (e.trigger) {
            auto send = [&](Collider2D& self, Collider2D* other) {
                ForEachReceiver(self, [&](Component& c) {
                    if (!(c.ContactHooks() & HookOf(static_cast<int>(e.kind), true))) return;
                    if (e.kind == Impl::Kind::Begin)
                        c.OnTriggerBegin(other);
                    else if (e.kind == Impl::Kind::Continue)
                        c.OnTriggerContinue(other);
                    else
                        c.OnTriggerEnd(other);
                });
            };
            send(*a, b);
            if ((a = e.a.Get()) && (b = e.b.Get())) send(*b, a);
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
                if (!(c.ContactHooks() & HookOf(static_cast<int>(e.kind), false))) return;
                if (e.kind == Impl::Kind::Begin)
                    c.OnCollisionBegin(col);
                else if (e.kind == Impl::Kind::Continue)
                    c.OnCollisionContinue(col);
                else
                    c.OnCollisionEnd(col);
            });
        };
        send(*a, ca);
        if (e.a.Get() && e.b.Get()) send(*b, cb);
    }
    m_impl->delivering.clear();
}

} // namespace eng
