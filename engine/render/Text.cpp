#include "engine/render/Text.h"

#include "engine/core/TypeRegistry.h"
#include "engine/platform/Window.h"

#include <SDL.h>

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

void Text::Draw(const UIPlacement& place) {
    if (text.empty() || fontSize <= 0 || place.pixelsPerUnit <= 0) return;
    const float ppu = place.pixelsPerUnit;
    TextStyle style;
    style.font = font;
    style.pixelSize = static_cast<int>(std::lround(fontSize * ppu));
    style.style = fontStyle;
    style.lineSpacing = lineSpacing;
    style.align = AnchorColumn(alignment);
    style.wrapWidth = horizontalOverflow == Overflow::Wrap ? std::max(1, static_cast<int>(place.size.x)) : 0;
    if (!m_raster.Get(text, style)) return;

    const float w = static_cast<float>(m_raster.Width()), h = static_cast<float>(m_raster.Height());
    const Vec2 half = place.size * 0.5f;
    const int col = AnchorColumn(alignment), row = AnchorRow(alignment);
    // Unturned top-left of the text block inside the rectangle.
    float x = col == 0 ? -half.x : (col == 1 ? -w * 0.5f : half.x - w);
    float y = row == 0 ? -half.y : (row == 1 ? -h * 0.5f : half.y - h);
    float maxHeight = 0;
    if (verticalOverflow == VerticalOverflow::Truncate && h > place.size.y) {
        // A block taller than the box starts at its top and shows only the lines that fit whole.
        int rows = 0;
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
        SDL_RenderSetClipRect(r, &clip);
    }
    m_raster.Draw({place.centre.x + x, place.centre.y + y}, place.centre, place.angle, color, maxHeight);
    if (place.clipped && r) SDL_RenderSetClipRect(r, nullptr);
}

} // namespace eng
