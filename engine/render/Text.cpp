/*
 * Draws a block of text inside the rectangle given by a UI placement and records where it landed.
 * Draw gets a texture from the TextRaster, aligns the block relative to the rectangle's centre and
 * cuts it to whole rows if asked; NoteDrawn then turns and clips the same block into screen
 * bounds. When Draw returns early the old record stays, so its pass number tells whether it is
 * current.
 */
#include "engine/render/Text.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(Text);

void Text::DescribeFields(FieldList<Text>& f) {
    f.Add("text", &Text::text)
        .Add("font", &Text::font)
        .Add("fontSize", &Text::fontSize)
        .Add("fontStyle", &Text::fontStyle)
        .Add("alignment", &Text::alignment)
        .Add("lineSpacing", &Text::lineSpacing)
        .Add("horizontalOverflow", &Text::horizontalOverflow)
        .Add("verticalOverflow", &Text::verticalOverflow)
        .Add("color", &Text::color)
        .Add("raycastTarget", &Text::raycastTarget);
}

void Text::NoteDrawn(const UIPlacement& place, Rect block) {
    // The block's corners turned about the centre as it was drawn, then their bounds.
    const float turn = place.angle * 3.14159265f / 180.0f, c = std::cos(turn), s = std::sin(turn);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p :
         {Vec2{block.x, block.y}, Vec2{block.x + block.width, block.y}, Vec2{block.x, block.y + block.height},
          Vec2{block.x + block.width, block.y + block.height}}) {
        // With y running down, a positive angle turns clockwise, as SDL does: at 90 degrees the
        // point (10, 0) lands at (0, 10), below the centre.
        const Vec2 q{place.centre.x + p.x * c - p.y * s, place.centre.y + p.x * s + p.y * c};
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    Rect shown{x0, y0, x1 - x0, y1 - y0};
    if (place.clipped) {
        const float cx0 = std::max(shown.x, place.clip.x), cy0 = std::max(shown.y, place.clip.y);
        const float cx1 = std::min(shown.x + shown.width, place.clip.x + place.clip.width);
        const float cy1 = std::min(shown.y + shown.height, place.clip.y + place.clip.height);
        // A block wholly outside the clip gets a size of zero, not a negative one.
        shown = {cx0, cy0, std::max(cx1 - cx0, 0.0f), std::max(cy1 - cy0, 0.0f)};
    }
    m_drawn = {shown, color, s_pass};
}

void Text::Draw(const UIPlacement& place) {
    if (text.empty() || fontSize <= 0 || place.pixelsPerUnit <= 0) return;
    const float ppu = place.pixelsPerUnit;
    TextStyle style;
    style.font = font;
    // Size 14 at 1.5 pixels a unit is rasterised at 21 pixels, so the texture is drawn unscaled.
    style.pixelSize = static_cast<int>(std::lround(fontSize * ppu));
    style.style = fontStyle;
    style.lineSpacing = lineSpacing;
    style.align = AnchorColumn(alignment);
    // Kept to at least 1 because 0 means no wrapping.
    style.wrapWidth = horizontalOverflow == Overflow::Wrap ? std::max(1, static_cast<int>(place.size.x)) : 0;
    if (!m_raster.Get(text, style)) return;

    const float w = static_cast<float>(m_raster.Width()), h = static_cast<float>(m_raster.Height());
    const Vec2 half = place.size * 0.5f;
    const int col = AnchorColumn(alignment), row = AnchorRow(alignment);
    // Unturned top-left of the text block inside the rectangle.
    float x = col == 0 ? -half.x : (col == 1 ? -w * 0.5f : half.x - w);
    // Offsets from the centre: in a box 100 high, a block of 40 starts at -50, -20 or 10 for top,
    // middle or bottom.
    float y = row == 0 ? -half.y : (row == 1 ? -h * 0.5f : half.y - h);
    float maxHeight = 0;
    if (verticalOverflow == VerticalOverflow::Truncate && h > place.size.y) {
        // A block taller than the box starts at its top and shows only the lines that fit whole.
        int rows = 0;
        // The half pixel allows for rounding. With rows 20 apart and a font 24 high, a box of 50
        // holds two rows (44), as three need 64.
        while (rows < m_raster.Rows() && m_raster.RowsHeight(rows + 1) <= place.size.y + 0.5f)
            ++rows;
        if (rows == 0) return;
        y = -half.y;
        maxHeight = m_raster.RowsHeight(rows);
    }
    SDL_Renderer* r = Window::Renderer();
    if (place.clipped && r) {
        SDL_Rect clip{static_cast<int>(std::floor(place.clip.x)), static_cast<int>(std::floor(place.clip.y)),
                      static_cast<int>(std::ceil(place.clip.width)),
                      static_cast<int>(std::ceil(place.clip.height))};
        // Has to be in force during m_raster.Draw, which also reads it to trim the bounds it
        // reports, and is lifted right after so later drawing is not cut.
        SDL_RenderSetClipRect(r, &clip);
    }
    // The pivot is the rectangle's centre, not the block's, so aligned text turns together with
    // its rectangle.
    m_raster.Draw({place.centre.x + x, place.centre.y + y}, place.centre, place.angle, color, maxHeight,
                  {&Object()});
    if (place.clipped && r) SDL_RenderSetClipRect(r, nullptr);
    NoteDrawn(place, {x, y, w, maxHeight > 0 ? maxHeight : h});
}

} // namespace eng
