/*
 * Converts between a scene object's local pose and world space by walking up the parent chain on
 * each call, so a read costs more the deeper the object sits. World setters first undo the
 * parent's pose, then store the result as local values. A point goes to world space by scale,
 * rotation and translation at each level, and comes back in the reverse order.
 */
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace eng {

namespace {
const Transform* ParentOf(const Transform& t) {
    SceneObject* p = t.Owner().Parent();
    return p ? &p->GetTransform() : nullptr;
}
} // namespace

void Transform::SetLocalPosition(Vec3 p) {
    m_position = p;
    MarkChanged();
}

void Transform::SetLocalRotation(float degrees) {
    m_rotation = degrees;
    MarkChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    m_scale = s;
    MarkChanged();
}

Vec3 Transform::Position() const {
    const Transform* parent = ParentOf(*this);
    if (!parent) return m_position;
    Vec2 xy = parent->TransformPoint(m_position.XY());
    // Rotation leaves z alone: local z 2 under a parent at z 5 with z scale 3 gives 5 + 2 * 3 =
    // 11.
    return {xy.x, xy.y, parent->Position().z + m_position.z * parent->LossyScale().z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* parent = ParentOf(*this);
    if (!parent) {
        SetLocalPosition(world);
        return;
    }
    Vec2 xy = parent->InverseTransformPoint(world.XY());
    float sz = parent->LossyScale().z;
    // A parent with zero z scale has no inverse, so local z becomes 0 instead of the result of a
    // division by zero.
    float z = sz != 0 ? (world.z - parent->Position().z) / sz : 0;
    SetLocalPosition({xy.x, xy.y, z});
}

float Transform::Rotation() const {
    const Transform* parent = ParentOf(*this);
    return parent ? parent->Rotation() + m_rotation : m_rotation;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* parent = ParentOf(*this);
    SetLocalRotation(parent ? worldDegrees - parent->Rotation() : worldDegrees);
}

void Transform::SetPositionAndRotation(Vec3 world, float worldDegrees) {
    if (ParentOf(*this)) {
        SetPosition(world);
        SetRotation(worldDegrees);
        return;
    }
    m_position = world;
    m_rotation = worldDegrees;
    MarkChanged();
}

Vec3 Transform::LossyScale() const {
    const Transform* parent = ParentOf(*this);
    if (!parent) return m_scale;
    Vec3 ps = parent->LossyScale();
    return {ps.x * m_scale.x, ps.y * m_scale.y, ps.z * m_scale.z};
}

Vec2 Transform::TransformPoint(Vec2 local) const {
    Vec2 scaled{local.x * m_scale.x, local.y * m_scale.y};
    Vec2 p = scaled.Rotated(m_rotation) + m_position.XY();
    const Transform* parent = ParentOf(*this);
    return parent ? parent->TransformPoint(p) : p;
}

Vec2 Transform::InverseTransformPoint(Vec2 world) const {
    const Transform* parent = ParentOf(*this);
    Vec2 p = parent ? parent->InverseTransformPoint(world) : world;
    p = (p - m_position.XY()).Rotated(-m_rotation);
    return {m_scale.x != 0 ? p.x / m_scale.x : 0, m_scale.y != 0 ? p.y / m_scale.y : 0};
}

void Transform::WakeNappers() {
    // Cleared before the wake, so a WakeOnMove() made while waking is kept for the next change.
    m_wakeOnMove = false;
    Engine::Get().WakeMoved(m_owner);
}

unsigned Transform::Version() const {
    const Transform* parent = ParentOf(*this);
    // The multiplier keeps own and inherited counts apart: own 3 with parent 1 and own 4 with
    // parent 0 would both sum to 4. Compare versions for equality only, as the unsigned sum wraps
    // around.
    return parent ? m_version + parent->Version() * 2654435761u : m_version;
}

} // namespace eng
