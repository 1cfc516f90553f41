/*
 * Works on polygon outlines given as plain point lists: turn tests, hulls, areas, welding of close
 * points and cutting into fans. Nothing is kept between calls; the hull and the convexity test
 * both rest on the sign of Cross, and outlines wrap from the last point to the first.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng::ShapeGeometry {

float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    if (p.size() < 3) return p;
    std::vector<Vec2> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    // The upper chain runs back over the sorted points; t stops it from popping the finished lower
    // chain.
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    // The upper chain ends on p[0] again, so the last entry is dropped.
    h.resize(k - 1);
    return h;
}

bool IsConvex(const std::vector<Vec2>& p) {
    int sign = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        float c = Cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]);
        if (std::fabs(c) < 1e-9f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return true;
}

float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0; i < p.size(); ++i)
        a += p[i].x * p[(i + 1) % p.size()].y - p[(i + 1) % p.size()].x * p[i].y;
    return a * 0.5f;
}

std::vector<Vec2> Weld(const std::vector<Vec2>& outline, float distance) {
    std::vector<Vec2> welded;
    for (Vec2 p : outline)
        if (welded.empty() || (p - welded.back()).Length() >= distance) welded.push_back(p);
    // Popping can expose another point too close to the first, hence a loop; one point always
    // stays.
    while (welded.size() > 1 && (welded.front() - welded.back()).Length() < distance)
        welded.pop_back();
    return welded;
}

std::vector<std::pair<size_t, size_t>> FanPieces(size_t n, size_t maxVertices) {
    std::vector<std::pair<size_t, size_t>> pieces;
    if (maxVertices < 3) return pieces;
    for (size_t start = 1; start + 1 < n;) {
        // With n = 10 and maxVertices = 8 the pieces are (1, 7) and (7, 9): neighbours share an
        // index, so the fan has no gap. A limit below 3 could not advance start.
        size_t end = std::min(start + maxVertices - 2, n - 1);
        pieces.emplace_back(start, end);
        start = end;
    }
    return pieces;
}

} // namespace eng::ShapeGeometry
