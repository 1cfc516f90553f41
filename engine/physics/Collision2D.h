#pragma once

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
class SceneObject;

// One side's view of a contact between two solid colliders, handed to the contact hooks.
struct Collision2D {
    Collider2D* collider = nullptr; // the collider of the object receiving the hook
    Collider2D* otherCollider = nullptr;
    SceneObject* otherObject = nullptr;
    Rigidbody2D* rigidbody = nullptr; // the body `collider` moves with, if any
    Rigidbody2D* otherRigidbody = nullptr;
    Vec2 relativeVelocity; // the other side's velocity minus this side's, at the first contact point
    Vec2 normal;           // from this collider towards the other
    int contactCount = 0;  // 0 when the contact has just ended
    Vec2 contacts[2];      // world points
};

} // namespace eng
