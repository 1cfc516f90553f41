#pragma once

#include "engine/core/Math.h"

namespace eng {

class Transform;

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Used to carry UI rectangles from an
// element's local space into its canvas.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 Local(const Transform& t); // the transform's own local map
    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // False when the map is degenerate (a zero scale); `out` is then left alone.
    bool Inverse(Affine2& out) const;
    Vec2 ScaleX() const { return {a, b}; }
    Vec2 ScaleY() const { return {c, d}; }
};

} // namespace eng
