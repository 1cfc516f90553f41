#pragma once

#include "engine/core/Fields.h"
#include "engine/render/TextRaster.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace eng {

// UI text drawn inside its RectTransform. `fontSize` is in canvas units, so the text scales with
// the canvas; it is rasterised at the size it shows on the screen.
class Text : public Graphic {
public:
    enum class Overflow { Wrap = 0, Overflow = 1 };             // horizontal: wrap at the rectangle or run on
    enum class VerticalOverflow { Truncate = 0, Overflow = 1 }; // rows below the rectangle: cut or shown

    std::string text;
    std::string font; // "" for the default face
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1;
    Overflow horizontalOverflow = Overflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;

    static void DescribeFields(FieldList<Text>& f);

    void SetText(const std::string& t) { text = t; }
    // How often the texture was rebuilt (it is only when the text or its style changes).
    int Rebuilds() const { return m_raster.Rebuilds(); }

    void Draw(const UIPlacement& place) override;

    // Where the text was last drawn: its block of rows in screen pixels (the bounds, when turned)
    // and its colour, in the UI draw pass counted by `pass`.
    struct Drawn {
        Rect block;
        Color color;
        unsigned pass = 0;
    };
    const Drawn& LastDrawn() const { return m_drawn; }
    // The UI draw passes so far: a text whose LastDrawn().pass is this one is in the latest frame.
    static unsigned DrawPass() { return s_pass; }
    static void BeginDrawPass() { ++s_pass; }

private:
    void NoteDrawn(const UIPlacement& place, Rect block); // block: unturned, relative to the centre

    TextRaster m_raster;
    Drawn m_drawn;
    static inline unsigned s_pass = 0;
};

} // namespace eng
