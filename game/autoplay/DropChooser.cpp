#include "game/autoplay/DropChooser.h"

#include <algorithm>
#include <cmath>

namespace GM {

namespace {
constexpr float GapWeight = 3.0f;     // per world unit of space left under the cookie
constexpr float LaneWeight = 1.0f;    // per world unit off a column's middle
constexpr float BalanceWeight = 1.0f; // per world unit the pile's weight moves off the plate's middle
constexpr float SupportWeight = 0.5f; // per world unit of support under it, up to one
constexpr float SlotWeight = 3.0f;    // per world unit of walls on both sides, up to one
constexpr float SlotRoom = 0.06f;     // how far beside the cookie the walls are looked for
constexpr float PointedTop = 0.3f;    // a flat top narrower than this holds nothing
constexpr float DiscardOut = 1.2f;    // beyond the plate's edge, where a cookie is thrown away
constexpr float Nowhere = -1e8f;

struct Extent {
    float left = 1e9f, right = -1e9f, bottom = 1e9f;
};

Extent ExtentOf(const PileSurface::Shape& s) {
    Extent e;
    if (s.radius > 0) return {s.centre.x - s.radius, s.centre.x + s.radius, s.centre.y - s.radius};
    for (eng::Vec2 p : s.points) {
        e.left = std::min(e.left, p.x);
        e.right = std::max(e.right, p.x);
        e.bottom = std::min(e.bottom, p.y);
    }
    return e;
}
} // namespace

float DropChooser::FlatTop(const PileSurface::Shape& shape) {
    const Extent e = ExtentOf(shape);
    float low, high, top = -1e9f, left = 1e9f, right = -1e9f;
    for (float u = e.left; u <= e.right; u += PileSurface::Column)
        if (PileSurface::Span(shape, u, low, high)) top = std::max(top, high);
    for (float u = e.left; u <= e.right; u += PileSurface::Column)
        if (PileSurface::Span(shape, u, low, high) && high >= top - 0.04f) {
            left = std::min(left, u);
            right = std::max(right, u);
        }
    return std::max(right - left, 0.0f);
}

DropChooser::Choice DropChooser::Choose(const eng::Rect& plate, const PileSurface& surface, float pileX,
                                        int pileCount, const std::vector<PileSurface::Shape>& box) {
    Choice best;
    const float middle = plate.x + plate.width * 0.5f;
    int worst = -1; // the box cookie whose best drop is the worst
    float worstCost = -1e9f;
    for (size_t i = 0; i < box.size(); ++i) {
        const PileSurface::Shape& shape = box[i];
        const Extent ext = ExtentOf(shape);
        const bool pointed = FlatTop(shape) < PointedTop;
        float own = 1e9f;
        for (float x = plate.x + 0.1f; x <= plate.x + plate.width - 0.1f; x += PileSurface::Column) {
            const PileSurface::Fit fit = surface.Place(shape, x);
            if (fit.y < Nowhere) continue;
            const float rel = x - middle;
            const float offLane = std::min({std::fabs(rel), std::fabs(rel - Lane), std::fabs(rel + Lane)});
            const float balance = std::fabs((pileX + x) / (pileCount + 1) - middle);
            const float bottom = fit.y + ext.bottom;
            const float slot =
                std::min(surface.Top(x + ext.left - SlotRoom), surface.Top(x + ext.right + SlotRoom)) -
                bottom;
            float awkward = GapWeight * fit.gap + LaneWeight * offLane + BalanceWeight * balance +
                            SlotWeight * std::clamp(slot, 0.0f, 1.0f) -
                            SupportWeight * std::clamp(fit.supportR - fit.supportL, 0.0f, 1.0f);
            if (pointed) awkward += PointCost;
            if (!fit.resting) awkward += NoRestCost;
            const float cost = fit.top + awkward;
            own = std::min(own, cost);
            if (cost < best.cost) {
                best.cost = cost;
                best.awkward = awkward;
                best.rests = fit.resting;
                best.cookie = static_cast<int>(i);
                best.release = {x, fit.y + ReleaseGap};
            }
        }
        if (own < 1e8f && own > worstCost) {
            worstCost = own;
            worst = static_cast<int>(i);
        }
    }
    if (best.cookie < 0 || best.rests) return best;
    // Nowhere to rest: the most awkward box cookie may go beside the plate, clear of the pile.
    for (float side : {1.0f, -1.0f}) {
        const float x = middle + side * (plate.width * 0.5f + DiscardOut);
        bool clear = true;
        for (float u = -0.8f; u <= 0.8f && clear; u += PileSurface::Column)
            clear = surface.Top(x + u) < plate.y - 1.0f;
        if (!clear) continue;
        best.place = best.cookie;
        best.placeRelease = best.release;
        best.cookie = worst;
        best.release = {x, plate.y + plate.height + 0.8f};
        best.discard = true;
        break;
    }
    return best;
}

} // namespace GM
