#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"

#include <vector>

class b2Body;

namespace eng {

class Collider2D;

// A 2D physics body. It carries the colliders on its object and below it (down to the next body),
// writes its pose to the transform after every step, and picks up moves made by game code.
class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

    static void DescribeFields(FieldList<Rigidbody2D>& f);

    BodyType GetBodyType() const { return m_bodyType; }
    void SetBodyType(BodyType type);
    bool IsKinematic() const { return m_bodyType == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) { SetBodyType(kinematic ? BodyType::Kinematic : BodyType::Dynamic); }

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const; // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);

    // Total mass; with auto mass on, the sum of the colliders' density times area.
    float Mass() const;
    void SetMass(float mass);
    bool UseAutoMass() const { return m_useAutoMass; }
    void SetUseAutoMass(bool on);
    float GravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);
    bool FreezeRotation() const { return m_freezeRotation; }
    void SetFreezeRotation(bool freeze);

    // A sleeping body costs nothing per step until something touches or moves it.
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // The body's world position (its object's origin) and rotation in degrees.
    Vec2 Position() const;
    float Rotation() const;
    void AddImpulse(Vec2 impulse);

    void OnEnabled() override;
    void OnDisabled() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void SettingsChanged();

    BodyType m_bodyType = BodyType::Dynamic;
    float m_mass = 1;
    bool m_useAutoMass = false;
    float m_gravityScale = 1;
    float m_linearDrag = 0;
    float m_angularDrag = 0.05f;
    bool m_freezeRotation = false;
    Vec2 m_velocity; // kept while out of the simulation
    float m_angularVelocity = 0;

    b2Body* m_b2 = nullptr;
    std::vector<Collider2D*> m_colliders; // the colliders it carries
    int m_index = -1;                     // place in the world's body list
    bool m_awakeListed = false;
    bool m_held = false; // held out of the solver as a static body (deep sleep)
    bool m_deepListed = false;
    bool m_slept = false;   // in the world's list of bodies that fell asleep in the last step
    float m_heldMass = 0;   // the mass it had when held
    double m_deepSince = 0; // world clock when it was found asleep deep in a pile
    unsigned m_groupMark = 0;
    unsigned m_version = 0; // transform version at the last sync
    int m_layer = 0;
};

} // namespace eng
