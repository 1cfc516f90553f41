#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <vector>

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;

// A 2D collision shape on a scene object. It moves with the nearest enabled Rigidbody2D on its object
// or above it; without one it is static and follows its transform. Its size follows the object's
// world scale.
class Collider2D : public Component {
public:
    enum class Shape { Box, Circle, Polygon };
    virtual Shape GetShape() const = 0;

    Vec2 Offset() const { return m_offset; }
    void SetOffset(Vec2 offset);
    bool IsTrigger() const { return m_isTrigger; }
    void SetTrigger(bool trigger);
    float Friction() const { return m_friction; }
    void SetFriction(float friction);
    float Bounciness() const { return m_bounciness; }
    void SetBounciness(float bounciness);
    float Density() const { return m_density; }
    void SetDensity(float density);

    // Axis-aligned box around the shape in world units, from the current transform. Read off the
    // physics shapes while they stand where the transform says; worked out from the outline otherwise.
    Rect Bounds() const;
    // The body this collider moves with, or null when it is static or out of the simulation.
    Rigidbody2D* AttachedBody() const { return m_body; }

    void OnEnabled() override;
    void OnDisabled() override;

    // The shape's outline in the collider's local space (before offset): box corners or polygon
    // points; empty for circles.
    virtual std::vector<Vec2> LocalOutline() const { return {}; }
    // Circle radius in local units; 0 for other shapes.
    virtual float LocalRadius() const { return 0; }

protected:
    // Subclasses call this when their geometry changes.
    void ShapeChanged();

    template <class T> static void DescribeCommon(FieldList<T>& f) {
        f.Add("offset", &Collider2D::m_offset)
            .Add("isTrigger", &Collider2D::m_isTrigger)
            .Add("friction", &Collider2D::m_friction)
            .Add("bounciness", &Collider2D::m_bounciness)
            .Add("density", &Collider2D::m_density);
    }

    Vec2 m_offset;
    bool m_isTrigger = false;
    float m_friction = 0.4f;
    float m_bounciness = 0;
    float m_density = 1;

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    // The body whose fixtures stand where the transform puts the shape, or null when the transform
    // moved since the world last looked or the fixtures only approximate the outline.
    const b2Body* BodyInStep() const;
    Rect OutlineBounds() const;

    std::vector<b2Fixture*> m_fixtures;
    std::vector<Vec2> m_hull;       // the polygon fixtures' vertices in the body's frame, read by Bounds
    b2Body* m_staticBody = nullptr; // own static body when no Rigidbody2D carries this collider
    Rigidbody2D* m_body = nullptr;
    bool m_inWorld = false;
    int m_looseIndex = -1;  // place in the world's list of colliders checked on their own
    unsigned m_version = 0; // transform version at the last sync
    int m_layer = 0;
    Vec3 m_scale;       // world scale the fixtures were built for
    Vec2 m_relPosition; // pose relative to the carrying body (child colliders)
    float m_relRotation = 0;
    bool m_warned = false;                 // shape problem already logged
    unsigned m_interest = 0;               // contact hooks its components take, as last worked out
    unsigned m_interestSeen = ~0u;         // Component::AnyContactHooksChange() then
    Rigidbody2D* m_interestBody = nullptr; // and the body it moved with
    bool m_exactShape = false;             // the fixtures hold the outline as it is (not clamped or welded)
};

} // namespace eng
