#pragma once

#include "engine/core/Math.h"

namespace eng {

class SceneObject;

// Position, rotation about z (degrees) and scale of a scene object, local to its parent.
// World values are derived through the parent chain on every read.
class Transform {
public:
    explicit Transform(SceneObject& owner) : m_owner(owner) {}

    Vec3 LocalPosition() const { return m_position; }
    void SetLocalPosition(Vec3 p);
    float LocalRotation() const { return m_rotation; }
    void SetLocalRotation(float degrees);
    Vec3 LocalScale() const { return m_scale; }
    void SetLocalScale(Vec3 s);

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    // Both at once, counted as one change (the physics writes every moving body's pose each step).
    void SetPositionAndRotation(Vec3 world, float worldDegrees);
    // The product of the scales up the chain (exact when no parent is rotated and non-uniformly scaled).
    Vec3 LossyScale() const;

    Vec2 TransformPoint(Vec2 local) const;
    Vec2 InverseTransformPoint(Vec2 world) const;

    // Counts every change of this transform or of an ancestor, so caches can tell they are stale.
    unsigned Version() const;
    void MarkChanged() {
        ++m_version;
        ++s_anyChange;
        if (m_wakeOnMove) WakeNappers();
    }
    // The next change wakes the behaviours napping on this object until it moves.
    void WakeOnMove() { m_wakeOnMove = true; }
    // Counts every change of any transform, so a system can skip looking when nothing moved.
    static unsigned AnyChange() { return s_anyChange; }

    SceneObject& Owner() const { return m_owner; }

private:
    void WakeNappers();

    SceneObject& m_owner;
    Vec3 m_position;
    float m_rotation = 0;
    Vec3 m_scale{1, 1, 1};
    unsigned m_version = 0;
    bool m_wakeOnMove = false;
    static inline unsigned s_anyChange = 0;
};

} // namespace eng
