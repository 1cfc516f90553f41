/*
 * Registers the box collider with its fields and derives its corners from the size, reporting size
 * changes through ShapeChanged.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/core/TypeRegistry.h"

namespace eng {

ENG_REGISTER_COMPONENT(BoxCollider2D);

void BoxCollider2D::DescribeFields(FieldList<BoxCollider2D>& f) {
    DescribeCommon(f);
    f.Add("size", &BoxCollider2D::m_size);
}

void BoxCollider2D::SetSize(Vec2 size) {
    m_size = size;
    ShapeChanged();
}

std::vector<Vec2> BoxCollider2D::LocalOutline() const {
    Vec2 h = m_size * 0.5f;
    // Counter-clockwise from the lower left: size (2, 1) starts at (-1, -0.5).
    return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
}

} // namespace eng
