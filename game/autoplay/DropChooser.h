#pragma once

#include "engine/core/Math.h"
#include "game/autoplay/PileSurface.h"

#include <vector>

namespace GM {

// How the built-in player picks its next drop, from what it sees: the plate, the pile's surface and
// the box cookies' shapes as they lie. It builds the pile in three even columns over the plate
// (a low, wide pile stands where a tower falls), fills the lowest column first, lets a cookie go
// only where it rests flat or wedged, keeps pointed kinds for last (nothing sits on a point), and
// keeps out of deep slots between columns, which a wedged cookie would push apart.
class DropChooser {
public:
    static constexpr float ReleaseGap = 0.05f; // world units between the cookie and the pile when let go
    static constexpr float Lane = 1.2f;        // distance between the columns' middles
    static constexpr float PointCost = 2.0f;   // a pointed top that ends its column
    static constexpr float NoRestCost = 20.0f; // a drop that would roll or balance

    struct Choice {
        int cookie = -1;   // index into the box shapes; -1: nothing to drop
        eng::Vec2 release; // where its reference point is let go
        float cost = 1e9f;
        float awkward = 0;    // the part of the cost that is not height: worth a change of the box when high
        bool rests = false;   // it would come to rest there
        bool discard = false; // nowhere to rest: `cookie` is thrown away beside the plate at `release`
        int place = -1;       // with a discard: the best placement after all, if throwing away is not wanted
        eng::Vec2 placeRelease;
    };

    // `plate` is the plate's bounds; `pileX` the sum of the pile cookies' x over `pileCount` cookies;
    // `box` the box cookies' shapes around their reference points, as they are turned now.
    static Choice Choose(const eng::Rect& plate, const PileSurface& surface, float pileX, int pileCount,
                         const std::vector<PileSurface::Shape>& box);

    // Width of the flat part on top of a shape: what the next cookie can sit on.
    static float FlatTop(const PileSurface::Shape& shape);
};

} // namespace GM
