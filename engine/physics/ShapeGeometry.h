#pragma once

#include "engine/core/Math.h"

#include <cstddef>
#include <utility>
#include <vector>

// Pure outline geometry for the physics world's shapes: no world, no bodies, no Box2D types.
namespace eng::ShapeGeometry {

// Twice the signed area of the triangle o, a, b: positive when a to b turns counter-clockwise about o.
float Cross(Vec2 o, Vec2 a, Vec2 b);

// The counter-clockwise convex hull without collinear points; fewer than 3 points come back
// sorted by x, then y.
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);

// Whether the closed outline turns one way only (collinear corners are ignored).
bool IsConvex(const std::vector<Vec2>& outline);

// The signed area of the closed outline: positive when counter-clockwise.
float Area(const std::vector<Vec2>& outline);

// The outline with each point closer than `distance` to the one kept before it dropped, and the
// closing points that come back within `distance` of the first dropped too.
std::vector<Vec2> Weld(const std::vector<Vec2>& outline, float distance);

// A convex outline of `count` points cut into a fan about point 0 with at most `maxVertices`
// points per piece: the [first, last] index ranges of the pieces (each also holds point 0).
std::vector<std::pair<size_t, size_t>> FanPieces(size_t count, size_t maxVertices);

} // namespace eng::ShapeGeometry
