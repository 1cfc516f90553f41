#include "engine/physics/ShapeGeometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace eng;
namespace geo = eng::ShapeGeometry;

namespace {

std::vector<Vec2> RegularPolygon(int n, float radius) {
    std::vector<Vec2> p;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        p.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return p;
}

bool SamePoints(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::fabs(a[i].x - b[i].x) > 1e-6f || std::fabs(a[i].y - b[i].y) > 1e-6f) return false;
    return true;
}

} // namespace

// The hull is what Box2D gets: counter-clockwise, no interior, duplicate or collinear points, from
// any order of input.
TEST(ShapeGeometryTest, ConvexHullKeepsOnlyTheCornersCounterClockwise) {
    struct Case {
        std::string name;
        std::vector<Vec2> in;
        std::vector<Vec2> hull; // from the lowest-left corner
    };
    const std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<Case> cases = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, square},
        {"clockwise", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, square},
        {"interior point", {{0.5f, 0.5f}, {0, 0}, {1, 0}, {1, 1}, {0, 1}}, square},
        {"edge midpoints",
         {{0, 0}, {0.5f, 0}, {1, 0}, {1, 0.5f}, {1, 1}, {0.5f, 1}, {0, 1}, {0, 0.5f}},
         square},
        {"duplicates", {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}, square},
        {"concave arrow", {{0, 0}, {2, 1}, {0, 2}, {0.5f, 1}}, {{0, 0}, {2, 1}, {0, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Vec2> hull = geo::ConvexHull(c.in);
        EXPECT_TRUE(SamePoints(hull, c.hull)) << hull.size() << " points";
        EXPECT_GT(geo::Area(hull), 0);
        EXPECT_TRUE(geo::IsConvex(hull));
    }
}

TEST(ShapeGeometryTest, ConvexHullOfDegenerateInputs) {
    EXPECT_TRUE(geo::ConvexHull({}).empty());
    EXPECT_EQ(geo::ConvexHull({{1, 2}}).size(), 1u);
    // All on one line: no area left, which BuildFixtures turns into a tiny box.
    std::vector<Vec2> line = geo::ConvexHull({{0, 0}, {1, 1}, {2, 2}, {3, 3}});
    EXPECT_LT(line.size(), 3u);
}

TEST(ShapeGeometryTest, IsConvexAndAreaOfOutlines) {
    struct Case {
        std::string name;
        std::vector<Vec2> outline;
        bool convex;
        float area;
    };
    const std::vector<Case> cases = {
        {"ccw square", {{0, 0}, {2, 0}, {2, 2}, {0, 2}}, true, 4},
        {"cw square", {{0, 0}, {0, 2}, {2, 2}, {2, 0}}, true, -4},
        {"collinear corner", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}, true, 4},
        {"dented", {{0, 0}, {2, 0}, {1, 0.5f}, {2, 2}, {0, 2}}, false, 3},
        {"bow tie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(geo::IsConvex(c.outline), c.convex);
        EXPECT_NEAR(geo::Area(c.outline), c.area, 1e-5f);
    }
}

TEST(ShapeGeometryTest, WeldDropsPointsTooCloseToTheLastKeptAndAcrossTheSeam) {
    const float d = 0.005f;
    // A point just after another, and two at the end just before the first.
    std::vector<Vec2> in{{0, 0}, {0.001f, 0}, {1, 0}, {1, 1}, {0, 1}, {0.002f, 0.001f}, {0.001f, 0.003f}};
    EXPECT_TRUE(SamePoints(geo::Weld(in, d), {{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    // A chain of steps each shorter than the distance welds against the last kept point, not the last seen.
    std::vector<Vec2> chain{{0, 0}, {0.003f, 0}, {0.006f, 0}, {1, 0}, {1, 1}};
    EXPECT_TRUE(SamePoints(geo::Weld(chain, d), {{0, 0}, {0.006f, 0}, {1, 0}, {1, 1}}));
    // Everything within the distance of the first point: one point survives.
    EXPECT_EQ(geo::Weld({{0, 0}, {0.001f, 0}, {0, 0.001f}}, d).size(), 1u);
    EXPECT_TRUE(geo::Weld({}, d).empty());
}

// Every triangle of the fan about point 0 is in exactly one piece, pieces share their edges, and
// no piece holds more points than Box2D takes.
TEST(ShapeGeometryTest, FanPiecesCoverTheOutlineWithinTheVertexLimit) {
    for (size_t max : {3u, 4u, 8u}) {
        for (size_t n = 0; n <= 25; ++n) {
            SCOPED_TRACE("max " + std::to_string(max) + ", " + std::to_string(n) + " points");
            auto pieces = geo::FanPieces(n, max);
            if (n < 3) {
                EXPECT_TRUE(pieces.empty());
                continue;
            }
            ASSERT_FALSE(pieces.empty());
            EXPECT_EQ(pieces.front().first, 1u);
            EXPECT_EQ(pieces.back().second, n - 1);
            for (size_t i = 0; i < pieces.size(); ++i) {
                auto [first, last] = pieces[i];
                EXPECT_LT(first, last);
                EXPECT_LE(last - first + 2, max); // plus point 0
                if (i > 0) {
                    EXPECT_EQ(first, pieces[i - 1].second);
                }
            }
        }
    }
    EXPECT_TRUE(geo::FanPieces(10, 2).empty()); // no piece fits: nothing rather than a loop forever
}

// The geometry end to end as the world uses it: a 20-gon (over Box2D's 8 points) welds to itself
// and splits into pieces whose areas add up to the whole.
TEST(ShapeGeometryTest, ALargePolygonSplitsIntoPiecesOfTheSameArea) {
    std::vector<Vec2> outline = geo::Weld(geo::ConvexHull(RegularPolygon(20, 1.0f)), 0.005f);
    ASSERT_EQ(outline.size(), 20u);
    float sum = 0;
    for (auto [first, last] : geo::FanPieces(outline.size(), 8)) {
        std::vector<Vec2> piece{outline[0]};
        for (size_t i = first; i <= last; ++i)
            piece.push_back(outline[i]);
        EXPECT_TRUE(geo::IsConvex(piece));
        sum += geo::Area(piece);
    }
    EXPECT_NEAR(sum, geo::Area(outline), 1e-4f);
}
