/*
 * Turns a string and a style into one white texture, kept until the text, the style or the
 * renderer changes, and draws it tinted and turned. Get must come before Draw and the size
 * queries, since it builds what they use. Draw finishes by passing the visible bounds, colour and
 * layout size of the text to DrawnTexts. The renderer pointer and the window generation together
 * decide whether the texture may still be used or destroyed.
 */
#include "engine/render/TextRaster.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/AppConfig.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/DrawnTexts.h"
#include "engine/render/FontCache.h"
#include "engine/render/LineBreaks.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

namespace {

// Limits both sides of the texture; what runs past them is cut off when the lines are copied in.
constexpr int kMaxTextureSide = 4096;

int TextWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    // Empty or unmeasurable text counts as 0 wide, so it does not widen the block.
    if (s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Breaks one paragraph into lines no wider than `width`, where its language lets it break.
void Wrap(TTF_Font* font, const std::string& paragraph, int width, std::vector<std::string>& out) {
    for (std::string& line :
         LineBreaks::Wrap(paragraph, width, [font](const std::string& s) { return TextWidth(font, s); }))
        out.push_back(std::move(line));
}

} // namespace

TextRaster::~TextRaster() {
    Release();
}

void TextRaster::Release() {
    // A texture of a renderer that has since closed went with it.
    if (m_texture && m_renderer == Window::Renderer() && m_generation == Window::Generation())
        SDL_DestroyTexture(m_texture);
    // Cleared in either case, so a second Release does nothing.
    m_texture = nullptr;
    m_renderer = nullptr;
}

SDL_Texture* TextRaster::Get(const std::string& text, const TextStyle& style) {
    SDL_Renderer* renderer = Window::Renderer();
    // A new renderer may come back at the address of the one it replaced: the generation tells.
    const bool sameRenderer = renderer == m_renderer && m_generation == Window::Generation();
    // A build that gave no texture is remembered too: null comes back without another try until
    // one of the inputs changes.
    if (m_built && text == m_text && style == m_style && sameRenderer) return m_texture;
    if (!sameRenderer) m_texture = nullptr; // belonged to a closed renderer
    Release();
    // Recorded after Release, which compares the old generation to decide whether the texture can
    // be destroyed, and before the early returns below, so a failed build is cached as well.
    m_generation = Window::Generation();
    m_text = text;
    m_style = style;
    m_built = true;
    m_renderer = renderer;
    // Zeroed first, so a build that fails leaves an empty block instead of the last one's size.
    m_width = m_height = m_rows = 0;
    ++m_rebuilds;
    TTF_Font* font = FontCache::Get(style.font, style.pixelSize);
    if (!renderer || !font || text.empty()) return nullptr;

    int flags = TTF_STYLE_NORMAL;
    if (style.style == FontStyle::Bold || style.style == FontStyle::BoldAndItalic) flags |= TTF_STYLE_BOLD;
    if (style.style == FontStyle::Italic || style.style == FontStyle::BoldAndItalic)
        flags |= TTF_STYLE_ITALIC;
    // Set before any measuring, as bold and italic can change the widths, and on every build
    // because the style stays on the font.
    TTF_SetFontStyle(font, flags);

    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        std::string paragraph =
            text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Text with "\r\n" line ends would otherwise keep a stray character at the end of each
        // line.
        if (!paragraph.empty() && paragraph.back() == '\r') paragraph.pop_back();
        if (style.wrapWidth > 0)
            Wrap(font, paragraph, style.wrapWidth, lines);
        else
            lines.push_back(LineBreaks::WithoutMarks(paragraph));
        if (end == std::string::npos) break;
        start = end + 1;
    }

    // Negative spacing counts as 0, which puts all lines on the same row.
    const float step = TTF_FontLineSkip(font) * std::max(0.0f, style.lineSpacing);
    const int fontHeight = TTF_FontHeight(font);
    int width = 0;
    for (const auto& l : lines)
        width = std::max(width, TextWidth(font, l));
    // The last line takes the font's full height, not a step: three lines with step 20 and height
    // 24 need 64 pixels.
    int height = static_cast<int>(std::ceil(step * (lines.size() - 1) + fontHeight));
    width = std::min(width, kMaxTextureSide);
    height = std::min(height, kMaxTextureSide);
    // Text made only of empty lines has no width and so no texture.
    if (width <= 0 || height <= 0) return nullptr;

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target) return nullptr;
    // Clear pixels are white as well, so smoothing at the edges of a turned picture does not mix
    // in a dark colour.
    SDL_FillRect(target, nullptr, SDL_MapRGBA(target->format, 255, 255, 255, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
        // An empty line still takes up its row, because each row is placed by its index.
        if (lines[i].empty()) continue;
        // Rendered in white so that the tint given to Draw can make any colour without a rebuild.
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, lines[i].c_str(), SDL_Color{255, 255, 255, 255});
        if (!glyphs) continue;
        int x = 0;
        if (style.align == 1)
            x = (width - glyphs->w) / 2;
        else if (style.align == 2)
            x = width - glyphs->w;
        // Rounded from the start of the block each time, so fractions do not add up: at step 20.4
        // row 5 lies at 102, not 100.
        SDL_Rect dst{x, static_cast<int>(std::lround(step * i)), glyphs->w, glyphs->h};
        // Copied, not blended: blending white onto the clear surface would darken the edges.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(glyphs, nullptr, target, &dst);
        SDL_FreeSurface(glyphs);
    }
    m_texture = SDL_CreateTextureFromSurface(renderer, target);
    SDL_FreeSurface(target);
    if (m_texture) {
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        m_width = width;
        m_height = height;
        m_rows = static_cast<int>(lines.size());
        m_lineStep = step;
        m_fontHeight = fontHeight;
    }
    return m_texture;
}

float TextRaster::RowsHeight(int rows) const {
    // Tested first, so asking for all rows or more gives the true texture height, and a failed
    // build gives 0.
    if (rows >= m_rows) return static_cast<float>(m_height);
    if (rows <= 0) return 0;
    return std::min(static_cast<float>(m_height), m_lineStep * (rows - 1) + m_fontHeight);
}

void TextRaster::Draw(Vec2 topLeft, Vec2 pivot, float angle, Color tint, float maxHeight,
                      const TextSource& source) const {
    SDL_Renderer* r = Window::Renderer();
    // A texture from a closed renderer is not drawn; it takes a new Get to replace it.
    if (!m_texture || !r || r != m_renderer || m_generation != Window::Generation() || tint.a <= 0) return;
    auto byte = [](float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f)); };
    SDL_SetTextureColorMod(m_texture, byte(tint.r), byte(tint.g), byte(tint.b));
    SDL_SetTextureAlphaMod(m_texture, byte(tint.a));
    float h = static_cast<float>(m_height);
    SDL_Rect src{0, 0, m_width, m_height};
    if (maxHeight > 0 && maxHeight < h) {
        // Source and target are cut to the same height, so the remaining rows keep their size
        // instead of being squeezed.
        h = std::ceil(maxHeight);
        src.h = static_cast<int>(h);
        if (src.h <= 0) return;
    }
    SDL_FRect dst{topLeft.x, topLeft.y, static_cast<float>(m_width), h};
    // SDL wants the turning point relative to the target's corner: pivot (100, 50) with corner
    // (80, 40) gives (20, 10).
    SDL_FPoint centre{pivot.x - topLeft.x, pivot.y - topLeft.y};
    SDL_RenderCopyExF(r, m_texture, &src, &dst, angle, &centre, SDL_FLIP_NONE);
    // Called while the caller's clip is still set, since Note reads it back from the renderer.
    Note(r, {dst.x, dst.y, dst.w, dst.h}, pivot, angle, tint, source);
}

void TextRaster::Note(SDL_Renderer* r, Rect drawn, Vec2 pivot, float angle, Color tint,
                      const TextSource& source) const {
    // The drawn rectangle's corners turned about the pivot as SDL turns them, then their bounds.
    const float turn = angle * 3.14159265f / 180.0f, c = std::cos(turn), s = std::sin(turn);
    // Started inside out, so the first corner sets all four bounds.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vec2 p :
         {Vec2{drawn.x, drawn.y}, Vec2{drawn.x + drawn.width, drawn.y}, Vec2{drawn.x, drawn.y + drawn.height},
          Vec2{drawn.x + drawn.width, drawn.y + drawn.height}}) {
        const float dx = p.x - pivot.x, dy = p.y - pivot.y;
        const Vec2 q{pivot.x + dx * c - dy * s, pivot.y + dx * s + dy * c};
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    if (SDL_RenderIsClipEnabled(r)) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(r, &clip);
        x0 = std::max(x0, static_cast<float>(clip.x));
        y0 = std::max(y0, static_cast<float>(clip.y));
        x1 = std::min(x1, static_cast<float>(clip.x + clip.w));
        y1 = std::min(y1, static_cast<float>(clip.y + clip.h));
        if (x1 <= x0 || y1 <= y0) return; // wholly cut away: nothing of it shows
    }
    // Pixels at the layout's own size: the play area holds the layout scaled to fit.
    const Rect area = Screen::PlayArea();
    const float scale = std::min(area.width / static_cast<float>(AppConfig::kDefaultWidth),
                                 area.height / static_cast<float>(AppConfig::kDefaultHeight));
    DrawnTexts::Entry e;
    e.text = m_text;
    if (source.object) e.owner = source.object->GetHandle();
    e.name = source.name ? source.name : "";
    e.block = {x0, y0, x1 - x0, y1 - y0};
    e.color = tint;
    // Undoes the screen scaling: 42 pixels in a play area 1.5 times the default size are reported
    // as 28.
    e.size = scale > 0 ? static_cast<float>(m_style.pixelSize) / scale : 0;
    DrawnTexts::Add(std::move(e));
}

} // namespace eng
