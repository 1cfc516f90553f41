#pragma once

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

#include <vector>

namespace eng {

// A strip through a list of points, its width going from the start width to the end width along
// its length. Points are world points, or local to the object when not in world space.
class LineRenderer : public Renderer {
public:
    static void DescribeFields(FieldList<LineRenderer>& f);

    size_t PositionCount() const { return m_positions.size(); }
    void SetPositionCount(size_t count) { m_positions.resize(count); }
    // Out-of-range indices are ignored (reads give the origin).
    void SetPosition(size_t index, Vec3 point);
    Vec3 GetPosition(size_t index) const;
    void SetPositions(std::vector<Vec3> points) { m_positions = std::move(points); }
    const std::vector<Vec3>& Positions() const { return m_positions; }

    bool UseWorldSpace() const { return m_worldSpace; }
    void SetUseWorldSpace(bool world) { m_worldSpace = world; }
    float StartWidth() const { return m_startWidth; }
    void SetStartWidth(float w) { m_startWidth = w; }
    float EndWidth() const { return m_endWidth; }
    void SetEndWidth(float w) { m_endWidth = w; }
    void SetWidth(float start, float end) { m_startWidth = start, m_endWidth = end; }
    Color GetColor() const { return m_color; }
    void SetColor(Color c) { m_color = c; }

    void Draw(const CameraView& view) override;
    Vec3 Centre() const override;

private:
    std::vector<Vec3> m_positions;
    bool m_worldSpace = true;
    float m_startWidth = 0.1f; // world units
    float m_endWidth = 0.1f;
    Color m_color;
};

} // namespace eng
