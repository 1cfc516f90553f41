#pragma once

namespace eng {

// When bodies buried deep in a large pile at rest leave the solver. Box2D wakes a whole touching
// pile at once, so one landing on a tall pile would step every body of it; held bodies rest as
// static ones instead, and come back the moment something near them moves fast, loses touch with
// them or is taken away. Piles smaller than `minBodies` are left to Box2D's own sleeping alone.
struct DeepSleep {
    bool enabled = true;
    int minBodies = 300;       // bodies in a resting island before its deep part may be held
    float depth = 2.0f;        // how far below the pile's local top a body must rest, world units
    float reach = 2.0f;        // half width of the column whose highest point is the local top
    float restSeconds = 1.0f;  // how long a body must have slept before it is held
    float releaseSpeed = 0.5f; // a touching body moving faster than this, units/s, releases it
};

} // namespace eng
