#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A rectangle centred on the collider's offset.
class BoxCollider2D : public Collider2D {
public:
    static void DescribeFields(FieldList<BoxCollider2D>& f);

    Shape GetShape() const override { return Shape::Box; }
    Vec2 Size() const { return m_size; }
    void SetSize(Vec2 size);
    std::vector<Vec2> LocalOutline() const override;

private:
    Vec2 m_size{1, 1};
};

} // namespace eng
