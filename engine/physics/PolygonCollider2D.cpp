/*
 * Exposes the polygon's points as a described field and lets code replace them, storing the new
 * outline before ShapeChanged is called.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_REGISTER_COMPONENT(PolygonCollider2D);

void PolygonCollider2D::DescribeFields(FieldList<PolygonCollider2D>& f) {
    DescribeCommon(f);
    f.Add("points", &PolygonCollider2D::m_points);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    m_points = std::move(points);
    ShapeChanged();
}

} // namespace eng
