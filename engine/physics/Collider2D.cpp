#include "engine/physics/Collider2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace eng {

void Collider2D::OnEnabled() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->AddCollider(*this);
}

void Collider2D::OnDisabled() {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->RemoveCollider(*this);
}

void Collider2D::ShapeChanged() {
    if (PhysicsWorld* w = PhysicsWorld::Instance(); w && m_inWorld) w->RebuildCollider(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    m_offset = offset;
    ShapeChanged();
}

void Collider2D::SetTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Edited();
    m_isTrigger = trigger;
    for (b2Fixture* f : m_fixtures)
        f->SetSensor(trigger);
    if (m_body && m_body->m_b2) m_body->WakeUp();
    // A static shape wakes nothing by itself: what sleeps on it or in it would never notice.
    if (PhysicsWorld* w = PhysicsWorld::Instance(); w && m_staticBody) w->m_impl->WakeAround(m_staticBody);
}

void Collider2D::SetFriction(float friction) {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Edited();
    m_friction = friction;
    for (b2Fixture* f : m_fixtures)
        f->SetFriction(friction);
}

void Collider2D::SetBounciness(float bounciness) {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Edited();
    m_bounciness = bounciness;
    for (b2Fixture* f : m_fixtures)
        f->SetRestitution(bounciness);
}

void Collider2D::SetDensity(float density) {
    if (PhysicsWorld* w = PhysicsWorld::Instance()) w->Edited();
    m_density = std::max(0.0f, density);
    for (b2Fixture* f : m_fixtures)
        f->SetDensity(m_density);
    if (m_body)
        if (PhysicsWorld* w = PhysicsWorld::Instance()) w->ApplyMass(*m_body);
}

const b2Body* Collider2D::BodyInStep() const {
    if (!m_inWorld || !m_exactShape || m_hull.empty()) return nullptr;
    const unsigned version = GetTransform().Version();
    if (m_staticBody) return m_version == version ? m_staticBody : nullptr;
    if (!m_body || !m_body->m_b2 || m_body->m_version != m_body->GetTransform().Version()) return nullptr;
    // A collider on a child object is placed on the body when the world last looked at it.
    if (&m_body->Object() != &Object() && m_version != version) return nullptr;
    return m_body->m_b2;
}

Rect Collider2D::Bounds() const {
    const b2Body* body = GetShape() == Shape::Circle ? nullptr : BodyInStep();
    if (!body) return OutlineBounds();
    // Box2D's own box of each polygon, without the skin it adds around it, from a copy of the
    // fixtures' vertices kept beside the collider (the pile asks for every moving cookie's box).
    const b2Transform& xf = body->GetTransform();
    b2Vec2 lo(0, 0), hi(0, 0);
    bool any = false;
    for (Vec2 local : m_hull) {
        const b2Vec2 v = b2Mul(xf, b2Vec2(local.x, local.y));
        lo = any ? b2Min(lo, v) : v;
        hi = any ? b2Max(hi, v) : v;
        any = true;
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect Collider2D::OutlineBounds() const {
    const Transform& t = GetTransform();
    if (GetShape() == Shape::Circle) {
        Vec3 s = t.LossyScale();
        float r = LocalRadius() * std::max(std::fabs(s.x), std::fabs(s.y));
        Vec2 c = t.TransformPoint(m_offset);
        return {c.x - r, c.y - r, 2 * r, 2 * r};
    }
    // The outline is read in place rather than copied: the pile asks for every cookie's box each frame.
    Vec2 corners[4];
    const Vec2* outline = corners;
    size_t count = 4;
    if (GetShape() == Shape::Box) {
        const Vec2 h = static_cast<const BoxCollider2D&>(*this).Size() * 0.5f;
        corners[0] = {-h.x, -h.y};
        corners[1] = {h.x, -h.y};
        corners[2] = {h.x, h.y};
        corners[3] = {-h.x, h.y};
    } else {
        const std::vector<Vec2>& points = static_cast<const PolygonCollider2D&>(*this).Points();
        outline = points.data();
        count = points.size();
    }
    if (count == 0) {
        Vec2 c = t.TransformPoint(m_offset);
        return {c.x, c.y, 0, 0};
    }
    // Without a parent the transform is one rotation, worked out once rather than for every point.
    const bool root = Object().Parent() == nullptr;
    const Vec2 position = t.LocalPosition().XY();
    const Vec3 scale = t.LocalScale();
    const float angle = root ? t.LocalRotation() * kDegToRad : 0;
    const float cs = std::cos(angle), sn = std::sin(angle);
    auto toWorld = [&](Vec2 local) {
        if (!root) return t.TransformPoint(local);
        const Vec2 q{local.x * scale.x, local.y * scale.y};
        return Vec2{q.x * cs - q.y * sn, q.x * sn + q.y * cs} + position;
    };
    Vec2 lo = toWorld(m_offset + outline[0]), hi = lo;
    for (size_t i = 1; i < count; ++i) {
        Vec2 w = toWorld(m_offset + outline[i]);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

} // namespace eng
