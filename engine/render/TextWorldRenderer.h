#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/TextRaster.h"

#include <string>

namespace eng {

// What the two world texts share: drawn by the cameras, rasterised at the size they show on the
// screen so they stay sharp at any zoom.
class TextWorldRenderer : public Renderer {
public:
    std::string text;
    std::string font; // "" for the default face
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    Color color = Color::White();

    void SetText(const std::string& t) { text = t; }
    int Rebuilds() const { return m_raster.Rebuilds(); }

protected:
    // Draws with a letter height of `height` world units (before the object's scale), lines lined
    // up by `align` (0 left, 1 centre, 2 right) and the block placed by `anchor` in `box` (world
    // units, centred on the object); a zero box puts the anchor point on the object.
    void DrawText(const CameraView& view, float height, int align, TextAnchor anchor, Vec2 box, bool wrap);

private:
    TextRaster m_raster;
};

} // namespace eng
