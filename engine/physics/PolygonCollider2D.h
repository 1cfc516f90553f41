#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A convex polygon given by its points around the collider's offset. A non-convex outline is
// replaced by its convex hull (logged once); more points than one Box2D polygon holds are split.
class PolygonCollider2D : public Collider2D {
public:
    static void DescribeFields(FieldList<PolygonCollider2D>& f);

    Shape GetShape() const override { return Shape::Polygon; }
    const std::vector<Vec2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vec2> points);
    std::vector<Vec2> LocalOutline() const override { return m_points; }

private:
    std::vector<Vec2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

} // namespace eng
