#pragma once

#include "engine/physics/Collider2D.h"

namespace eng {

// A circle centred on the collider's offset; its radius follows the larger of the x and y scales.
class CircleCollider2D : public Collider2D {
public:
    static void DescribeFields(FieldList<CircleCollider2D>& f);

    Shape GetShape() const override { return Shape::Circle; }
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float LocalRadius() const override { return m_radius; }

private:
    float m_radius = 0.5f;
};

} // namespace eng
