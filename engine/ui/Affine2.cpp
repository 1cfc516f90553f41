/*
 * Builds and inverts the 2D maps that carry points between nested UI spaces.
 */
#include "engine/ui/Affine2.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace eng {

Affine2 Affine2::Local(const Transform& t) {
    Vec3 s = t.LocalScale();
    Vec3 p = t.LocalPosition();
    float r = t.LocalRotation() * kDegToRad;
    float cs = std::cos(r), sn = std::sin(r);
    // Scale applies first, then rotation, then translation: with scale 2 and a 90 degree turn, (1,
    // 0) lands at (0, 2) plus the position.
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

bool Affine2::Inverse(Affine2& out) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    out = {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    return true;
}

} // namespace eng
