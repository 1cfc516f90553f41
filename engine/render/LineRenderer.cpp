/*
 * Draws a line through a list of points as a run of coloured quads, one for each segment that has
 * length. Draw first brings the points into world space and measures the whole line, then walks it
 * again to build the quads, and hands them to SDL in a single call.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(LineRenderer);

void LineRenderer::DescribeFields(FieldList<LineRenderer>& f) {
    f.Add("positions", &LineRenderer::m_positions)
        .Add("useWorldSpace", &LineRenderer::m_worldSpace)
        .Add("startWidth", &LineRenderer::m_startWidth)
        .Add("endWidth", &LineRenderer::m_endWidth)
        .Add("color", &LineRenderer::m_color);
    DescribeRendererFields(f);
}

void LineRenderer::SetPosition(size_t index, Vec3 point) {
    if (index < m_positions.size()) m_positions[index] = point;
}

Vec3 LineRenderer::GetPosition(size_t index) const {
    return index < m_positions.size() ? m_positions[index] : Vec3();
}

// The mean of the points, or the object's position when there are none. Local points are averaged
// first and the mean is then transformed in 2D, so its z comes from the object; world points keep
// their own mean z.
Vec3 LineRenderer::Centre() const {
    if (m_positions.empty()) return GetTransform().Position();
    Vec3 sum;
    for (const Vec3& p : m_positions)
        sum = sum + p;
    sum = sum * (1.0f / m_positions.size());
    return m_worldSpace ? sum : Vec3(GetTransform().TransformPoint(sum.XY()), GetTransform().Position().z);
}

void LineRenderer::Draw(const CameraView& view) {
    const size_t n = m_positions.size();
    if (n < 2 || m_color.a <= 0) return;
    std::vector<Vec2> points(n);
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = m_positions[i].XY();
        points[i] = m_worldSpace ? p : GetTransform().TransformPoint(p);
        // The total length must be known before any quad is built, because widths depend on the
        // fraction of it covered so far.
        if (i > 0) total += (points[i] - points[i - 1]).Length();
    }
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    const SDL_Color colour{byte(m_color.r), byte(m_color.g), byte(m_color.b), byte(m_color.a)};

    // One quad a segment, the width interpolated by the distance along the line.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve((n - 1) * 4);
    indices.reserve((n - 1) * 6);
    float along = 0;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 a = points[i], b = points[i + 1];
        const Vec2 d = b - a;
        const float length = d.Length();
        // Repeated points give no direction, and the normal below would divide by zero.
        if (length <= 0) continue;
        // With segments of 3 and 1 units and widths from 0.4 to 0, the first quad runs from t 0 to
        // 0.75, so its full width shrinks from 0.4 to 0.1.
        const float t0 = total > 0 ? along / total : 0;
        along += length;
        const float t1 = total > 0 ? along / total : 1;
        const Vec2 normal = Vec2(-d.y, d.x) / length;
        const float w0 = Lerp(m_startWidth, m_endWidth, t0) * 0.5f,
                    w1 = Lerp(m_startWidth, m_endWidth, t1) * 0.5f;
        const Vec2 corners[4] = {a + normal * w0, a - normal * w0, b - normal * w1, b + normal * w1};
        // Indices count from this quad's first vertex; skipped segments add none, so the segment
        // number would not do.
        const int base = static_cast<int>(vertices.size());
        for (const Vec2& c : corners) {
            const Vec2 s = view.WorldToScreen(c);
            vertices.push_back({{s.x, s.y}, colour, {0, 0}});
        }
        for (int k : {0, 1, 2, 0, 2, 3})
            indices.push_back(base + k);
    }
    if (!indices.empty())
        SDL_RenderGeometry(Window::Renderer(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
}

} // namespace eng
