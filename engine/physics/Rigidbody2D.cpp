/*
 * Bridges a body component's stored fields and its live Box2D body. Getters read the Box2D body
 * while one exists and fall back to the fields or the transform otherwise. Setting changes are
 * stored first, then handed to the world through one shared notification. Calls that alter motion
 * follow a fixed order: note the edit, release the body from deep sleep, apply the change, then
 * list the body as awake so the world's walk after the step picks it up.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>

namespace eng {

ENG_REGISTER_COMPONENT(Rigidbody2D);

void Rigidbody2D::DescribeFields(FieldList<Rigidbody2D>& f) {
    f.Add("bodyType", &Rigidbody2D::m_bodyType)
        .Custom("isKinematic",
                [](Rigidbody2D& rb, const Value& v, FieldContext& ctx) {
                    bool k = false;
                    if (!ReadField(v, k, ctx)) return false;
                    // A false value also replaces Static with Dynamic, so the outcome depends on
                    // whether this or "bodyType" is applied last. A failed read returns earlier
                    // and leaves the type alone.
                    rb.m_bodyType = k ? BodyType::Kinematic : BodyType::Dynamic;
                    return true;
                })
        .Add("mass", &Rigidbody2D::m_mass)
        .Add("useAutoMass", &Rigidbody2D::m_useAutoMass)
        .Add("gravityScale", &Rigidbody2D::m_gravityScale)
        .Add("linearDrag", &Rigidbody2D::m_linearDrag)
        .Add("angularDrag", &Rigidbody2D::m_angularDrag)
        .Add("freezeRotation", &Rigidbody2D::m_freezeRotation)
        .Add("velocity", &Rigidbody2D::m_velocity)
        .Add("angularVelocity", &Rigidbody2D::m_angularVelocity);
}

void Rigidbody2D::SettingsChanged() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->BodySettingsChanged(*this);
}

void Rigidbody2D::OnEnabled() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->AddBody(*this);
}

void Rigidbody2D::OnDisabled() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    // A number cast from outside 0..2, such as 3, becomes Dynamic.
    if (static_cast<int>(type) < 0 || static_cast<int>(type) > 2) type = BodyType::Dynamic;
    m_bodyType = type;
    SettingsChanged();
}

Vec2 Rigidbody2D::Velocity() const {
    if (!m_b2) return m_velocity;
    b2Vec2 v = m_b2->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    m_velocity = velocity;
    if (m_b2) {
        PhysicsWorld::Instance()->Edited();
        // Must precede the velocity change: a held body is static in Box2D, which ignores
        // velocities set on static bodies.
        PhysicsWorld::Instance()->ReleaseMoved(*this);
        m_b2->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        // Box2D wakes a sleeping body only for a non-zero velocity, so setting zero may leave it
        // asleep and unlisted.
        if (m_b2->IsAwake()) PhysicsWorld::Instance()->MarkAwake(*this);
    }
}

float Rigidbody2D::AngularVelocity() const {
    return m_b2 ? m_b2->GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    m_angularVelocity = degreesPerSecond;
    if (m_b2) {
        PhysicsWorld::Instance()->Edited();
        PhysicsWorld::Instance()->ReleaseMoved(*this);
        m_b2->SetAngularVelocity(degreesPerSecond * kDegToRad);
        if (m_b2->IsAwake()) PhysicsWorld::Instance()->MarkAwake(*this);
    }
}

float Rigidbody2D::Mass() const {
    // Box2D reports zero mass for a static body, so a held one answers with the mass saved by
    // Hold.
    if (m_held) return m_heldMass;
    return m_b2 ? m_b2->GetMass() : m_mass;
}

void Rigidbody2D::SetMass(float mass) {
    m_mass = std::max(0.0f, mass);
    SettingsChanged();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
    m_useAutoMass = on;
    SettingsChanged();
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    SettingsChanged();
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    m_freezeRotation = freeze;
    SettingsChanged();
}

bool Rigidbody2D::IsSleeping() const {
    return !m_b2 || !m_b2->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (!m_b2) return;
    PhysicsWorld::Instance()->Edited();
    PhysicsWorld::Instance()->ReleaseMoved(*this);
    // Still static after the release means static by type, with nothing to wake.
    if (m_b2->GetType() == b2_staticBody) return;
    m_b2->SetAwake(true);
    PhysicsWorld::Instance()->MarkAwake(*this);
}

void Rigidbody2D::Sleep() {
    if (!m_b2) return;
    PhysicsWorld::Instance()->Edited();
    // Box2D also zeroes the velocities here. The awake-list entry stays until PullAndCollect next
    // meets the sleeping body and drops it.
    m_b2->SetAwake(false);
}

Vec2 Rigidbody2D::Position() const {
    if (!m_b2) {
        Vec3 p = GetTransform().Position();
        return {p.x, p.y};
    }
    b2Vec2 p = m_b2->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    return m_b2 ? m_b2->GetAngle() * kRadToDeg : GetTransform().Rotation();
}

void Rigidbody2D::AddImpulse(Vec2 impulse) {
    if (!m_b2) return;
    PhysicsWorld::Instance()->Edited();
    PhysicsWorld::Instance()->ReleaseMoved(*this);
    // Box2D applies impulses to dynamic bodies only, hence the release beforehand; a kinematic
    // body is unaffected.
    m_b2->ApplyLinearImpulseToCenter(b2Vec2(impulse.x, impulse.y), true);
    if (m_b2->IsAwake()) PhysicsWorld::Instance()->MarkAwake(*this);
}

} // namespace eng
