#pragma once

#include "engine/core/Math.h"

#include <vector>

namespace eng {
class Collider2D;
}

namespace GM {

// What a player reads off the play field before letting a cookie go: the height of the pile's top
// surface over each column of the world, and where a given cookie shape would come to rest on it.
class PileSurface {
public:
    static constexpr float Column = 0.04f; // column width, world units

    // A collision shape as placed in the world: a convex outline, or a circle when radius > 0.
    struct Shape {
        std::vector<eng::Vec2> points;
        eng::Vec2 centre;
        float radius = 0;
    };

    // Where a shape would settle with its reference point above column x.
    struct Fit {
        float x = 0;
        float y = 0;        // height of the shape's reference point at rest
        float top = 0;      // height of the shape's top at rest
        float gap = 0;      // mean space left under the shape: small on a flat, snug surface
        float supportL = 0; // leftmost and rightmost points it rests on
        float supportR = 0;
        bool resting = false; // it lies on something, with its middle between its supports
    };

    // The shape of a collider moved to `at` (world) and turned by `rotation` degrees.
    static Shape Outline(const eng::Collider2D& collider, eng::Vec2 at, float rotation, float scale);
    // Lowest and highest point of a shape over column x; false where the shape does not reach.
    static bool Span(const Shape& s, float x, float& low, float& high);

    void Reset(float left, float right);
    void Add(const Shape& s);
    // Top of the surface over x, or a very low value where there is nothing.
    float Top(float x) const;
    // `s` is given around its reference point (0, 0); it is dropped straight down above x.
    Fit Place(const Shape& s, float x) const;

private:
    float m_Left = 0;
    std::vector<float> m_Top;
};

} // namespace GM
