#pragma once

#include "engine/core/Math.h"

#include <string>

struct SDL_Texture;
struct SDL_Renderer;

namespace eng {

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
// Where text sits in its box, and which way its lines line up: rows top / middle / bottom.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    std::string font; // content path, "" for the default face
    int pixelSize = 14;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 1;
    int align = 0;     // lines: 0 left, 1 centre, 2 right
    int wrapWidth = 0; // pixels; 0 keeps each line whole

    bool operator==(const TextStyle&) const = default;
};

class SceneObject;

// Who draws a text, for the record of the frame's texts: a scene object, or a name for what draws
// without one.
struct TextSource {
    SceneObject* object = nullptr;
    const char* name = "";
};

// One piece of text drawn into a texture of white glyphs (tinted when drawn). The texture is
// rebuilt only when the text or its style changes.
class TextRaster {
public:
    TextRaster() = default;
    ~TextRaster();
    TextRaster(const TextRaster&) = delete;
    TextRaster& operator=(const TextRaster&) = delete;

    // The texture for this text and style on the current window; null for empty text or no font.
    SDL_Texture* Get(const std::string& text, const TextStyle& style);
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int Rebuilds() const { return m_rebuilds; }
    // Height of the first `rows` lines, so a cut falls between lines; the whole height when more.
    float RowsHeight(int rows) const;
    int Rows() const { return m_rows; }

    // Draws the texture with its top-left at `topLeft`, turned by `angle` degrees clockwise about
    // `pivot` (screen pixels), tinted; `maxHeight` > 0 cuts the rows below it. Every text drawn
    // is noted in DrawnTexts, under `source`.
    void Draw(Vec2 topLeft, Vec2 pivot, float angle, Color tint, float maxHeight = 0,
              const TextSource& source = {}) const;

private:
    void Release();
    // Adds the text as drawn at `drawn` (screen pixels, before turning) to the frame's texts.
    void Note(SDL_Renderer* r, Rect drawn, Vec2 pivot, float angle, Color tint,
              const TextSource& source) const;

    std::string m_text;
    TextStyle m_style;
    SDL_Texture* m_texture = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    unsigned m_generation = 0; // the renderer's, as counted by the window
    bool m_built = false;
    int m_width = 0;
    int m_height = 0;
    int m_rebuilds = 0;
    int m_rows = 0;
    float m_lineStep = 0;
    int m_fontHeight = 0;
};

// Column of a text anchor (0 left, 1 centre, 2 right) and its row (0 top, 1 middle, 2 bottom).
inline int AnchorColumn(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
inline int AnchorRow(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

} // namespace eng
