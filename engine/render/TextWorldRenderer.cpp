/*
 * Draws an object's text centred on its world position, by way of a white texture that is tinted
 * when drawn. World height, object scale and camera zoom give a pixel size, the raster is fetched
 * at that size, and its measured width and height then place it by the anchor.
 */
#include "engine/render/TextWorldRenderer.h"

#include "engine/core/Transform.h"

#include <cmath>

namespace eng {

void TextWorldRenderer::DrawText(const CameraView& view, float height, int align, TextAnchor anchor, Vec2 box,
                                 bool wrap) {
    if (text.empty() || color.a <= 0) return;
    const Transform& tr = GetTransform();
    const Vec3 scale = tr.LossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    const float px = height * sy * view.pixelsPerUnit; // letter height on the screen
    // NaN passes the first test, so the finite check is what keeps it from lround.
    if (px < 1 || !std::isfinite(px)) return;
    TextStyle style;
    style.font = font;
    style.pixelSize = static_cast<int>(std::lround(px));
    style.style = fontStyle;
    style.lineSpacing = lineSpacing;
    style.align = align;
    const Vec2 boxPx{box.x * sx * view.pixelsPerUnit, box.y * sy * view.pixelsPerUnit};
    if (wrap && boxPx.x >= 1) style.wrapWidth = static_cast<int>(boxPx.x);
    if (!m_raster.Get(text, style)) return;
    const float w = static_cast<float>(m_raster.Width()), h = static_cast<float>(m_raster.Height());
    const Vec2 centre = view.WorldToScreen(tr.Position().XY());
    if (centre.x + w + boxPx.x < -w || centre.y + h + boxPx.y < -h ||
        centre.x - w - boxPx.x > view.left + view.width * 2 ||
        centre.y - h - boxPx.y > view.top + view.height * 2)
        return; // far off the view
    const int col = AnchorColumn(anchor), row = AnchorRow(anchor);
    const Vec2 half = boxPx * 0.5f;
    // With a 200 pixel box and 60 pixel text, the right column gives 100 - 60 = 40, ending at the
    // box edge; a zero box gives -60, ending on the object.
    float x = col == 0 ? -half.x : (col == 1 ? -w * 0.5f : half.x - w);
    float y = row == 0 ? -half.y : (row == 1 ? -h * 0.5f : half.y - h);
    // The world turns counter-clockwise with y up; the screen's y runs down.
    m_raster.Draw({centre.x + x, centre.y + y}, centre, -tr.Rotation(), color, 0, {&Object()});
}

} // namespace eng
