#pragma once

#include "engine/core/Math.h"
#include "engine/core/System.h"
#include "engine/physics/DeepSleep.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class b2World;

namespace eng {

class Collider2D;
class Rigidbody2D;

// The 2D physics world: steps Box2D at the engine's fixed step, keeps bodies and transforms in
// step, filters contacts by layer and hands contact events to the components of both objects after
// each step (see the contact hooks on Component). Settings and the step are in PhysicsWorld.cpp,
// bodies and fixtures in PhysicsWorldBodies.cpp, contacts in PhysicsWorldContacts.cpp; outline
// geometry is ShapeGeometry.
class PhysicsWorld : public System {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    // The world of the running engine (made with the engine's systems).
    static PhysicsWorld* Instance();

    Vec2 Gravity() const;
    void SetGravity(Vec2 gravity);
    void SetIterations(int velocity, int position);

    // Whether colliders on these two layers (0-31) touch; all pairs do until told otherwise.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // One step of `dt` seconds: picks up moved transforms, steps, writes poses back, sends events.
    void Step(float dt);

    size_t BodyCount() const { return m_bodies.size(); }
    // The Box2D world underneath, for side-by-side measurements against bare Box2D.
    b2World* NativeWorld() const;
    size_t ContactCount() const;
    // Bodies that moved in the last step (sleeping ones are not counted).
    size_t AwakeBodyCount() const { return m_awake.size(); }

    // Holding the deep part of large resting piles out of the solver (see DeepSleep).
    void SetDeepSleep(const DeepSleep& settings);
    const DeepSleep& GetDeepSleep() const { return m_deepSleep; }
    // Bodies held out of the solver now.
    size_t HeldBodyCount() const { return m_heldCount; }

    // A paused world takes no steps: bodies keep their poses and velocities, no contacts come.
    void SetPaused(bool paused) { m_paused = paused; }
    bool Paused() const { return m_paused; }

    void OnFixedStep(float step) override {
        if (!m_paused) Step(step);
    }
    void OnComponentDestroyed(Component& c) override;
    void OnReset() override;

private:
    friend class Collider2D;
    friend class Rigidbody2D;
    struct Impl;

    // Called by the components.
    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(Collider2D& collider);
    void RemoveCollider(Collider2D& collider);
    void RebuildCollider(Collider2D& collider);
    void BodySettingsChanged(Rigidbody2D& body);
    void MarkAwake(Rigidbody2D& body);
    void ApplyMass(Rigidbody2D& body);

    // Counts a change made to the Box2D world outside its step (see m_edits).
    void Edited() { ++m_edits; }
    // Whether a step could change anything: false only while every body sleeps and nothing was
    // changed since a step that found it so (Box2D would then only walk the world and move nothing).
    bool MustStep(float dt) const;
    void NoteQuiet(float dt, unsigned editsBefore);

    void EnsureBody(Rigidbody2D& body);
    void DestroyFixtures(Collider2D& collider);
    void DropLoose(Collider2D& collider);
    // `queued`: where this change's entries begin in the held bodies queued for release.
    void BuildFixtures(Collider2D& collider, size_t queued);
    void SyncTransforms();
    void PullAndCollect();
    void Deliver();

    // Deep sleep (PhysicsWorldDeepSleep.cpp).
    void DeepSleepStep(float dt);
    void FindDeepBodies();
    void Hold(Rigidbody2D& body);
    void Release(Rigidbody2D& body);
    void ReleaseQueued();
    // Game code moves or pushes a held body: it comes back, and so does what rested on it.
    void ReleaseMoved(Rigidbody2D& body);
    // Releases the held bodies whose shapes reach into the body's box (its support changed).
    void ReleaseAround(b2Body* body);
    // The body's shapes changed: it comes back if held, with every held body its new shapes reach
    // and every one joined to those through held bodies, the queue's entries from `queued` on
    // included. A shape that pushes into a held pile moves all of it, and a part left held would
    // stand static in the way.
    void ReleaseReshaped(b2Body* body, size_t queued);
    void ForgetDeep(Rigidbody2D& body);

    std::unique_ptr<Impl> m_impl;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_loose; // colliders not on their body's object, or without a body
    std::vector<Rigidbody2D*> m_awake;
    DeepSleep m_deepSleep;
    std::vector<Rigidbody2D*> m_slept;     // fell asleep in the last step
    std::vector<Rigidbody2D*> m_deep;      // asleep deep in a pile, waiting to be held
    std::vector<Rigidbody2D*> m_toRelease; // held bodies to bring back after the step
    std::vector<b2Body*> m_neighbours;     // scratch of Hold
    size_t m_heldCount = 0;
    bool m_paused = false;
    double m_clock = 0;       // seconds stepped
    unsigned m_groupMark = 0; // marks the bodies of one resting island while it is looked at
    uint32_t m_layerMask[32];
    int m_velocityIterations = 8;
    int m_positionIterations = 3;
    unsigned m_edits = 0;             // changes made to the Box2D world outside its step
    unsigned m_quietEdits = ~0u;      // m_edits when a step last found nothing awake and nothing pending
    float m_quietStep = 0;            // that step's length
    unsigned m_seenChange = ~0u;      // Transform::AnyChange() when transforms were last looked at
    unsigned m_seenLayerChange = ~0u; // SceneObject::AnyLayerChange() likewise
};

} // namespace eng
