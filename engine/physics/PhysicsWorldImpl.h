#pragma once

// The Box2D side of PhysicsWorld, shared by its source files (world settings, body bookkeeping,
// contact capture and delivery); nothing outside engine/physics includes it.

#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace PhysicsGlue {

inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
inline Rigidbody2D* BodyOf(b2Body* b) {
    return reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer);
}
inline Vec2 ToVec(b2Vec2 v) {
    return {v.x, v.y};
}

} // namespace PhysicsGlue

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter, b2QueryCallback {
    enum class Kind { Begin, Continue, End };
    // One contact event captured during the step, delivered once the step is over.
    struct Event {
        Kind kind = Kind::Begin;
        bool trigger = false;
        Handle<Collider2D> a, b;
        const b2Contact* contact = nullptr; // only compared, never read
        Vec2 normal;                        // from a towards b
        Vec2 relativeVelocity;              // b's velocity minus a's
        int count = 0;
        Vec2 points[2];
    };

    explicit Impl(PhysicsWorld& w);

    // Box2D's listener and filter, called inside b2World::Step (PhysicsWorldContacts.cpp).
    void BeginContact(b2Contact* c) override { Record(c, Kind::Begin); }
    void EndContact(b2Contact* c) override { Record(c, Kind::End); }
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void Record(b2Contact* c, Kind kind);
    unsigned Interest(Collider2D& c);
    // Whether a touch going on would be recorded at all: most are wanted by nobody.
    bool WantsContinue(b2Contact* c);
    // `begun` is sorted once the step is over; the walk over awake bodies looks contacts up in it.
    bool BeganThisStep(const b2Contact* c) const { return std::binary_search(begun.begin(), begun.end(), c); }

    // Wakes every body whose shapes reach into a queried box (PhysicsWorldBodies.cpp).
    bool ReportFixture(b2Fixture* f) override;
    void WakeAround(b2Body* body);

    PhysicsWorld& owner;
    b2World world;
    std::vector<Event> events;           // waiting to be delivered
    std::vector<Event> delivering;       // being delivered now
    std::vector<const b2Contact*> begun; // contacts that began touching in the current step
    std::vector<Collider2D*> moved;      // scratch: colliders that changed body
    bool quiet = false; // touches ending and beginning while deep sleep changes a body's type
};

} // namespace eng
