/*
 * Reduces the pile to a row of column heights and works out where a shape dropped straight down
 * would stop on it. Reset lays out the empty columns first, then Add raises them with each shape
 * that Outline has placed in the world. Place slides a shape's underside, read column by column
 * through Span, onto those heights and judges whether it would stay there. Only the top surface is
 * kept, so hollows under an overhang are not seen.
 */
#include "game/autoplay/PileSurface.h"

#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

namespace GM {

namespace {
// Marks a column with no ground. Code tests for it by comparing heights, so it must stay far below
// any real one.
constexpr float Nothing = -1e9f;
constexpr float ContactSlack = 0.03f; // columns this close to the shape's bottom bear its weight
constexpr float FlatSlope = 0.3f;     // ground this level holds a cookie by friction alone
} // namespace

PileSurface::Shape PileSurface::Outline(const eng::Collider2D& collider, eng::Vec2 at, float rotation,
                                        float scale) {
    Shape s;
    const eng::Vec2 offset = collider.Offset();
    // The offset is scaled and turned with the shape, so an off-centre collider swings around `at`
    // instead of keeping its side.
    s.centre = at + (offset * scale).Rotated(rotation);
    s.radius = collider.LocalRadius() * scale;
    if (s.radius > 0) return s;
    for (eng::Vec2 p : collider.LocalOutline())
        s.points.push_back(at + ((p + offset) * scale).Rotated(rotation));
    return s;
}

// Leaves `low` and `high` untouched when it returns false, so callers must test the result before
// reading them.
bool PileSurface::Span(const Shape& s, float x, float& low, float& high) {
    if (s.radius > 0) {
        const float dx = x - s.centre.x;
        if (std::fabs(dx) > s.radius) return false;
        // The max keeps rounding at the circle's very edge from giving the root a negative number.
        const float h = std::sqrt(std::max(s.radius * s.radius - dx * dx, 0.0f));
        low = s.centre.y - h;
        high = s.centre.y + h;
        return true;
    }
    bool any = false;
    const size_t n = s.points.size();
    for (size_t i = 0; i < n; ++i) {
        eng::Vec2 a = s.points[i], b = s.points[(i + 1) % n];
        if (a.x > b.x) std::swap(a, b);
        if (x < a.x || x > b.x) continue;
        // An upright edge has no single height at x and would divide by about 0, so its upper end
        // goes to `high` and its lower end to `low`.
        const float y = b.x - a.x < 1e-6f ? std::max(a.y, b.y) : a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
        const float yl = b.x - a.x < 1e-6f ? std::min(a.y, b.y) : y;
        if (!any) {
            low = yl;
            high = y;
            any = true;
        } else {
            low = std::min(low, yl);
            high = std::max(high, y);
        }
    }
    return any;
}

void PileSurface::Reset(float left, float right) {
    m_Left = left;
    // A width of 2.02 gives 50 whole columns plus one for the right end, 51 in all. An empty or
    // reversed range still gets two.
    m_Top.assign(static_cast<size_t>(std::max((right - left) / Column, 1.0f)) + 1, Nothing);
}

void PileSurface::Add(const Shape& s) {
    for (size_t i = 0; i < m_Top.size(); ++i) {
        float low, high;
        if (Span(s, m_Left + i * Column, low, high)) m_Top[i] = std::max(m_Top[i], high);
    }
}

float PileSurface::Top(float x) const {
    // Rounds to the nearest column: 0.05 right of m_Left is 1.25 columns and reads column 1.
    const float f = (x - m_Left) / Column;
    if (f < 0 || f > m_Top.size() - 1) return Nothing;
    return m_Top[static_cast<size_t>(std::lround(f))];
}

PileSurface::Fit PileSurface::Place(const Shape& s, float x) const {
    struct Col {
        float u, low, high, ground;
    };
    std::vector<Col> cols;
    float minX = 0, maxX = 0;
    if (s.radius > 0) {
        minX = s.centre.x - s.radius;
        maxX = s.centre.x + s.radius;
    } else if (!s.points.empty()) {
        minX = maxX = s.points[0].x;
        for (eng::Vec2 p : s.points) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
    }
    for (float u = minX + 0.001f; u <= maxX; u += Column) {
        Col c{u, 0, 0, Top(x + u)};
        if (Span(s, u, c.low, c.high)) cols.push_back(c);
    }
    Fit f;
    f.x = x;
    f.y = Nothing;
    // The column that touches first sets the height. With an underside at -0.5 over ground at 1.0
    // and 1.2, y is 1.7, and the lower column keeps a gap of 0.2.
    for (const Col& c : cols)
        if (c.ground > Nothing) f.y = std::max(f.y, c.ground - c.low);
    if (f.y <= Nothing) return f; // nothing below it
    f.top = Nothing;
    f.supportL = 1e9f;
    f.supportR = -1e9f;
    float gap = 0;
    int under = 0;
    bool flat = false, pushRight = false, pushLeft = false; // kinds of ground it bears on
    for (const Col& c : cols) {
        f.top = std::max(f.top, f.y + c.high);
        if (c.ground <= Nothing) {
            gap += 0.5f; // hangs over empty space
            ++under;
            continue;
        }
        const float g = f.y + c.low - c.ground;
        // The cap keeps one deep hole from swamping the mean: gaps of 0, 0.2 and 2.0 average 0.7 /
        // 3, about 0.23.
        gap += std::min(g, 0.5f);
        ++under;
        if (g <= ContactSlack) {
            f.supportL = std::min(f.supportL, x + c.u);
            f.supportR = std::max(f.supportR, x + c.u);
            // Measured between the neighbours on both sides. A rise of 0.04 over that 0.08 is a
            // slope of 0.5 and pushes left. Beside a column without ground the slope is huge, so
            // the limits of 10 keep such an edge from counting as a wedge.
            const float slope = (Top(x + c.u + Column) - Top(x + c.u - Column)) / (2 * Column);
            if (std::fabs(slope) < FlatSlope)
                flat = true;
            else if (slope < 0 && slope > -10)
                pushRight = true;
            else if (slope > 0 && slope < 10)
                pushLeft = true;
        }
    }
    f.gap = under ? gap / under : 0.5f;
    // Its weight sits over its reference point (the shapes are about symmetric around it).
    // A point contact right under it is a balance, not a rest: ask for support a little to each side.
    const float margin = 0.15f;
    // On slopes alone it slides off unless slopes on both sides wedge it in.
    f.resting = f.supportL + margin <= x && x <= f.supportR - margin && (flat || (pushRight && pushLeft));
    return f;
}

} // namespace GM
