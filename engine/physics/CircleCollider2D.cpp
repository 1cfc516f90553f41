/*
 * Registers the circle collider with its fields and reports radius changes through ShapeChanged,
 * with negative radii stored as 0.
 */
#include "engine/physics/CircleCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_REGISTER_COMPONENT(CircleCollider2D);

void CircleCollider2D::DescribeFields(FieldList<CircleCollider2D>& f) {
    DescribeCommon(f);
    f.Add("radius", &CircleCollider2D::m_radius);
}

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius < 0 ? 0 : radius;
    ShapeChanged();
}

} // namespace eng
