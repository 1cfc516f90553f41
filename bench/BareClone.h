// A bare Box2D world cloned from the engine's: the floor the benches hold the physics layer to.
#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <cstdint>

namespace bench {

constexpr int kVelocityIterations = 8, kPositionIterations = 3; // the engine's

// A bare world holding a copy of every body of the engine's world. Bodies take the type their
// component asks for (the engine may hold some out of the solver), the pose of their transform
// and the engine's mass; fixtures keep the engine's layer filter through its own contact filter.
class BareClone : public b2ContactFilter {
public:
    BareClone(b2World& source, bool keepAwake) : m_world(source.GetGravity()) {
        m_engineFilter = source.GetContactManager().m_contactFilter;
        m_world.SetContactFilter(this);
        for (b2Body* b = source.GetBodyList(); b; b = b->GetNext()) {
            b2BodyDef d;
            d.type = b->GetType();
            d.position = b->GetPosition();
            d.angle = b->GetAngle();
            if (auto* rb = reinterpret_cast<eng::Rigidbody2D*>(b->GetUserData().pointer)) {
                d.type = rb->GetBodyType() == eng::Rigidbody2D::BodyType::Dynamic     ? b2_dynamicBody
                         : rb->GetBodyType() == eng::Rigidbody2D::BodyType::Kinematic ? b2_kinematicBody
                                                                                      : b2_staticBody;
                const eng::Vec3 p = rb->GetTransform().Position();
                d.position.Set(p.x, p.y);
                d.angle = rb->GetTransform().Rotation() * eng::kDegToRad;
            }
            d.linearVelocity = b->GetLinearVelocity();
            d.angularVelocity = b->GetAngularVelocity();
            d.linearDamping = b->GetLinearDamping();
            d.angularDamping = b->GetAngularDamping();
            d.gravityScale = b->GetGravityScale();
            d.fixedRotation = b->IsFixedRotation();
            d.bullet = b->IsBullet();
            d.enabled = b->IsEnabled();
            d.allowSleep = !keepAwake;
            d.awake = keepAwake || (d.type != b2_staticBody && b->IsAwake());
            b2Body* copy = m_world.CreateBody(&d);
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
                b2FixtureDef fd;
                fd.shape = f->GetShape();
                fd.friction = f->GetFriction();
                fd.restitution = f->GetRestitution();
                fd.restitutionThreshold = f->GetRestitutionThreshold();
                fd.density = f->GetDensity();
                fd.isSensor = f->IsSensor();
                fd.filter = f->GetFilterData();
                fd.userData.pointer = reinterpret_cast<uintptr_t>(f);
                copy->CreateFixture(&fd);
            }
            if (d.type == b2_dynamicBody) {
                b2MassData md;
                b->GetMassData(&md);
                if (md.mass <= 0) // held out of the solver: the mass its fixtures give
                    copy->ResetMassData();
                else
                    copy->SetMassData(&md);
            }
            ++m_bodies;
        }
    }

    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        auto* ea = reinterpret_cast<b2Fixture*>(a->GetUserData().pointer);
        auto* eb = reinterpret_cast<b2Fixture*>(b->GetUserData().pointer);
        return !m_engineFilter || m_engineFilter->ShouldCollide(ea, eb);
    }

    void Step(float dt) { m_world.Step(dt, kVelocityIterations, kPositionIterations); }
    int AwakeBodies() const {
        int n = 0;
        for (const b2Body* b = m_world.GetBodyList(); b; b = b->GetNext())
            n += b->GetType() == b2_dynamicBody && b->IsAwake();
        return n;
    }
    int Bodies() const { return m_bodies; }
    int Contacts() const { return m_world.GetContactCount(); }

private:
    b2World m_world;
    b2ContactFilter* m_engineFilter = nullptr;
    int m_bodies = 0;
};

} // namespace bench
