#include "game/autoplay/DropChooser.h"
#include "game/autoplay/PileSurface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using GM::DropChooser;
using GM::PileSurface;

// The plate as the game has it: 2.92 wide, its top at -3.86.
const eng::Rect kPlate{-1.46f, -4.18f, 2.92f, 0.32f};
constexpr float kPlateTop = -3.86f;

PileSurface::Shape Moved(PileSurface::Shape s, eng::Vec2 at) {
    for (eng::Vec2& p : s.points)
        p = p + at;
    s.centre = s.centre + at;
    return s;
}

// A round kind: an eight-sided outline, flat on top and at the bottom.
PileSurface::Shape Round(float width = 1.08f) {
    const float a = width * 0.5f, b = a * 0.4142f;
    return {{{a, b}, {b, a}, {-b, a}, {-a, b}, {-a, -b}, {-b, -a}, {b, -a}, {a, -b}}, {0, 0}, 0};
}

PileSurface::Shape Box(float w, float h) {
    return {{{-w / 2, -h / 2}, {w / 2, -h / 2}, {w / 2, h / 2}, {-w / 2, h / 2}}, {0, 0}, 0};
}

// A star standing on two arms, one point up.
PileSurface::Shape Star() {
    return {{{0.0f, 0.44f}, {-0.418f, 0.136f}, {-0.259f, -0.356f}, {0.259f, -0.356f}, {0.418f, 0.136f}},
            {0, 0},
            0};
}

// A square standing on a corner.
PileSurface::Shape Diamond(float size) {
    const float h = size / 2;
    return {{{0, -h}, {h, 0}, {0, h}, {-h, 0}}, {0, 0}, 0};
}

struct Pile {
    PileSurface surface;
    float sumX = 0;
    int count = 0;
    Pile() {
        surface.Reset(kPlate.x - 3, kPlate.x + kPlate.width + 3);
        surface.Add(Moved(Box(kPlate.width, kPlate.height), {0, kPlate.y + kPlate.height / 2}));
    }
    // Sets `s` down at column x where it comes to rest, as the physics would.
    float Drop(const PileSurface::Shape& s, float x) {
        const PileSurface::Fit fit = surface.Place(s, x);
        surface.Add(Moved(s, {x, fit.y}));
        sumX += x;
        ++count;
        return fit.y;
    }
    DropChooser::Choice Choose(const std::vector<PileSurface::Shape>& box) const {
        return DropChooser::Choose(kPlate, surface, sumX, count, box);
    }
};

TEST(PileSurfaceTest, TellsARestFromABalance) {
    struct Case {
        std::string what;
        std::vector<std::pair<PileSurface::Shape, float>> below; // shapes dropped first, at x
        PileSurface::Shape shape;
        float x;
        bool rests;
    } cases[] = {
        {"round flat on the plate", {}, Round(), 0, true},
        {"round flat on a round", {{Round(), 0}}, Round(), 0, true},
        {"round wedged between two rounds", {{Round(), -0.55f}, {Round(), 0.55f}}, Round(), 0, true},
        {"round on a star's point", {{Star(), 0}}, Round(), 0, false},
        {"round hanging off the plate's edge", {}, Round(), 1.4f, false},
        {"round on the corner of a round", {{Round(), 0}}, Round(), 0.5f, false},
        {"wafer across two rounds of the same height",
         {{Round(), -0.6f}, {Round(), 0.6f}},
         Box(1.32f, 0.56f),
         0,
         true},
    };
    for (const Case& c : cases) {
        Pile pile;
        for (const auto& [s, x] : c.below)
            pile.Drop(s, x);
        EXPECT_EQ(pile.surface.Place(c.shape, c.x).resting, c.rests) << c.what;
    }
}

TEST(DropChooserTest, BuildsEvenColumnsFromTheMiddleOut) {
    Pile pile;
    // The first cookie goes to the middle, let go just above the plate.
    DropChooser::Choice c = pile.Choose({Round()});
    ASSERT_EQ(c.cookie, 0);
    EXPECT_TRUE(c.rests);
    EXPECT_FALSE(c.discard);
    EXPECT_NEAR(c.release.x, 0, 0.05f);
    EXPECT_NEAR(c.release.y, kPlateTop + 0.54f + DropChooser::ReleaseGap, 0.03f);
    pile.Drop(Round(), c.release.x);

    // The next two start columns beside it rather than a tower on it.
    float sides = 0;
    for (int i = 0; i < 2; ++i) {
        c = pile.Choose({Round()});
        ASSERT_EQ(c.cookie, 0);
        EXPECT_NEAR(c.release.y, kPlateTop + 0.54f + DropChooser::ReleaseGap, 0.03f) << i;
        EXPECT_GE(std::fabs(c.release.x), 1.0f) << i;
        EXPECT_LE(std::fabs(c.release.x), DropChooser::Lane + 0.1f) << i;
        sides += c.release.x;
        pile.Drop(Round(), c.release.x);
    }
    EXPECT_NEAR(sides, 0, 0.1f) << "one column on each side";

    // A full row: the next one sits flat on a column, not in the hollow between two.
    c = pile.Choose({Round()});
    const float off = std::fabs(c.release.x);
    EXPECT_TRUE(off < 0.05f || (off >= 1.0f && off <= DropChooser::Lane + 0.1f)) << c.release.x;
    EXPECT_TRUE(c.rests);
}

TEST(DropChooserTest, KeepsPointedKindsForLastAndThrowsAwayWhatCannotRest) {
    Pile pile;
    // Of a star and a round, the round goes first: nothing could sit on the star's point.
    DropChooser::Choice c = pile.Choose({Star(), Round()});
    EXPECT_EQ(c.cookie, 1);
    EXPECT_LT(c.awkward, DropChooser::PointCost);
    // With only the star left it is placed, resting, but marked as awkward.
    c = pile.Choose({Star()});
    EXPECT_EQ(c.cookie, 0);
    EXPECT_TRUE(c.rests);
    EXPECT_GE(c.awkward, DropChooser::PointCost);

    // The pile is one dome and the box holds only kinds standing on a corner: nothing can rest
    // anywhere, so one of them is thrown away beside the plate, clear of the pile, and the best
    // placement is kept for when no more may be lost.
    Pile dome;
    dome.Drop({{}, {0, 0}, 1.5f}, 0);
    c = dome.Choose({Diamond(0.8f), Diamond(1.1f)});
    ASSERT_TRUE(c.discard);
    EXPECT_FALSE(c.rests);
    ASSERT_GE(c.cookie, 0);
    EXPECT_GT(std::fabs(c.release.x), kPlate.width / 2 + 0.6f) << "clear of the plate";
    EXPECT_GE(c.place, 0);
}

} // namespace
