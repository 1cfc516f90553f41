/*
 * Runs the fixed step of the 2D physics and holds the world-wide settings: gravity, iteration
 * counts and the layer matrix. Step carries moved transforms into Box2D, solves, pulls results
 * back, delivers contacts and lets deep sleep act, in that order. When no body is awake or held
 * and the edit counter matches the last quiet step of the same length, the solve is skipped while
 * the rest still runs. That relies on changes made to the Box2D world outside its step being
 * counted through Edited.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <vector>

namespace eng {

ENG_REGISTER_SYSTEM(PhysicsWorld);

namespace {

const b2Vec2 kDefaultGravity(0, -9.81f);

PhysicsWorld* s_instance = nullptr;

} // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& w) : owner(w), world(kDefaultGravity) {
    world.SetContactListener(this);
    world.SetContactFilter(this);
}

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>(*this)) {
    std::fill(std::begin(m_layerMask), std::end(m_layerMask), 0xffffffffu);
    s_instance = this;
}

PhysicsWorld::~PhysicsWorld() {
    // A newer world may have taken the slot; only its current holder clears it.
    if (s_instance == this) s_instance = nullptr;
}

PhysicsWorld* PhysicsWorld::Instance() {
    return s_instance;
}

Vec2 PhysicsWorld::Gravity() const {
    return PhysicsGlue::ToVec(m_impl->world.GetGravity());
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
    Edited();
    m_impl->world.SetGravity(b2Vec2(gravity.x, gravity.y));
    // A held body rests on what held it under the old pull: every one goes back to the solver.
    for (Rigidbody2D* rb : std::vector<Rigidbody2D*>(m_bodies))
        if (rb->m_held) Release(*rb);
    // Box2D does not wake sleeping bodies when gravity changes, so the dynamic ones are woken here
    // and listed, which also makes MustStep true.
    for (b2Body* b = m_impl->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) {
            b->SetAwake(true);
            if (Rigidbody2D* rb = PhysicsGlue::BodyOf(b)) MarkAwake(*rb);
        }
}

void PhysicsWorld::SetIterations(int velocity, int position) {
    Edited();
    m_velocityIterations = std::max(1, velocity);
    m_positionIterations = std::max(1, position);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        Log::Warn("PhysicsWorld: layer out of range in SetLayerCollision(" + std::to_string(a) + ", " +
                  std::to_string(b) + ")");
        return;
    }
    if (LayersCollide(a, b) == collide) return;
    Edited();
    if (collide) {
        // Both masks change together, so LayersCollide needs to read only one: for layers 2 and 5,
        // bit 5 of mask 2 and bit 2 of mask 5.
        m_layerMask[a] |= 1u << b;
        m_layerMask[b] |= 1u << a;
    } else {
        m_layerMask[a] &= ~(1u << b);
        m_layerMask[b] &= ~(1u << a);
    }
    // Existing contacts keep their old answer until refiltered; Refilter flags them for the next
    // step.
    for (b2Body* body = m_impl->world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (m_layerMask[a] >> b) & 1u;
}

b2World* PhysicsWorld::NativeWorld() const {
    return &m_impl->world;
}

size_t PhysicsWorld::ContactCount() const {
    return static_cast<size_t>(m_impl->world.GetContactCount());
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    SyncTransforms();
    m_impl->begun.clear();
    // Taken after the sync, so edits counted from here on come from the solve, the hooks or deep
    // sleep, and NoteQuiet then refuses to call the step quiet.
    const unsigned editsBefore = m_edits;
    const bool stepped = MustStep(dt);
    if (stepped) m_impl->world.Step(dt, m_velocityIterations, m_positionIterations);
    std::sort(m_impl->begun.begin(), m_impl->begun.end());
    PullAndCollect();
    Deliver();
    DeepSleepStep(dt);
    if (stepped) NoteQuiet(dt, editsBefore);
}

bool PhysicsWorld::MustStep(float dt) const {
    return m_edits != m_quietEdits || dt != m_quietStep || m_heldCount != 0 || !m_awake.empty();
}

void PhysicsWorld::NoteQuiet(float dt, unsigned editsBefore) {
    // A step that changed nothing from outside and left every body asleep: the next one, with the
    // same length and nothing changed in between, would only walk bodies and contacts. Filtering,
    // moved proxies and new fixtures were all dealt with in this one. Deep sleep holding bodies
    // changes their types inside the step, so a world with held bodies always steps.
    m_quietEdits = ~0u;
    if (m_edits != editsBefore || !m_awake.empty() || m_heldCount != 0 || !m_deep.empty() ||
        !m_toRelease.empty())
        return;
    for (const b2Body* b = m_impl->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() != b2_staticBody && b->IsAwake()) return;
    m_quietEdits = m_edits;
    m_quietStep = dt;
}

void PhysicsWorld::OnComponentDestroyed(Component& c) {
    if (auto* rb = dynamic_cast<Rigidbody2D*>(&c))
        RemoveBody(*rb);
    else if (auto* col = dynamic_cast<Collider2D*>(&c))
        RemoveCollider(*col);
}

void PhysicsWorld::OnReset() {
    Edited();
    m_paused = false;
    while (!m_loose.empty())
        RemoveCollider(*m_loose.back());
    // RemoveBody re-adds active colliders, and one may find this same body still enabled and
    // create it anew. Removing the carried colliders right after leaves it nothing to carry, so
    // the next pass takes it out for good.
    while (!m_bodies.empty()) {
        Rigidbody2D* rb = m_bodies.back();
        auto carried = rb->m_colliders;
        RemoveBody(*rb);
        for (Collider2D* c : carried)
            RemoveCollider(*c);
    }
    m_awake.clear();
    m_slept.clear();
    m_deep.clear();
    m_toRelease.clear();
    m_heldCount = 0;
    m_clock = 0;
    m_deepSleep = DeepSleep();
    // The components have let go of the old Box2D world by now; the new one starts with default
    // gravity.
    m_impl = std::make_unique<Impl>(*this);
    std::fill(std::begin(m_layerMask), std::end(m_layerMask), 0xffffffffu);
    m_velocityIterations = 8;
    m_positionIterations = 3;
}

} // namespace eng
