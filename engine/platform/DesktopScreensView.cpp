/*
 * Paints the state of the current DesktopScreens over the finished frame. OnRender first runs the
 * timers, then derives m_scale and the offsets from the play area, and after that draws the
 * notice, the banner or the open card. Positions are written in the 576 x 1024 reference frame and
 * turned into pixels in fill, picture and DrawText, so the scale and offsets must be set before
 * any of these run. Texts pass from Text through Style to a cached TextRaster, and m_card names
 * the card they belong to.
 */
#include "engine/platform/DesktopScreensView.h"

#include "engine/core/Value.h"
#include "engine/platform/DesktopScreens.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemInfo.h"
#include "engine/platform/Window.h"
#include "engine/render/TextRaster.h"
#include "engine/render/Textures.h"

#include <SDL.h>

#include <tuple>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_SYSTEM(DesktopScreensView);

namespace {

using Sheet = DesktopScreens::Sheet;

// Colours are 0xRRGGBB without alpha; Rgb, fill and picture unpack the bytes and take the opacity
// separately.
constexpr uint32_t kBrown = 0x6b3a1c;
constexpr uint32_t kOrange = 0xd2691e;
constexpr uint32_t kWhite = 0xffffff;
constexpr uint32_t kGrey = 0x5c4c40;     // small print: 4.5:1 on the cards' cream
constexpr uint32_t kOnButton = 0x42210b; // labels on the green and pink buttons
constexpr uint32_t kGreen = 0x2f8f5b;

// What the frame's record of texts calls each card's texts.
const char* CardName(Sheet sheet) {
    switch (sheet) {
    case Sheet::Leaderboard:
        return "DesktopScreens/leaderboard";
    case Sheet::Achievements:
        return "DesktopScreens/achievements";
    case Sheet::Interstitial:
        return "DesktopScreens/interstitial";
    case Sheet::Video:
        return "DesktopScreens/video";
    case Sheet::Quit:
        return "DesktopScreens/quit";
    case Sheet::None:
        break;
    }
    return "DesktopScreens";
}

Color Rgb(uint32_t rgb, float a = 1) {
    // Example: 0xd2691e becomes 210/255, 105/255 and 30/255, about 0.82, 0.41 and 0.12.
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

} // namespace

// Defined here, where TextRaster is a complete type: the header only declares it, and destroying
// the unique_ptr map needs the full definition.
DesktopScreensView::DesktopScreensView() = default;
DesktopScreensView::~DesktopScreensView() = default;

void DesktopScreensView::OnReset() {
    // The cache gains an entry for each new combination of text, pixel size and wrap width; a
    // reset empties it, and Raster builds entries again on demand.
    m_rasters.clear();
}

const Value* DesktopScreensView::Pages() const {
    std::string error;
    // The error text is dropped; callers test for null and go on without the pages.
    return Resources::LoadJson(DesktopScreens::kPagesPath, error);
}

std::string DesktopScreensView::Text(const std::string& key) const {
    const Value* pages = Pages();
    if (!pages) return key;
    const char* lang = SystemInfo::SystemLanguage() == "ja" ? "ja" : "en";
    const Value& v = (*pages)[lang][key];
    // Anything but a string gives the key back, so a gap in the settings shows on screen as, say,
    // "quitTitle".
    return v.IsString() ? v.AsString() : key;
}

TextRaster& DesktopScreensView::Raster(const std::string& key) {
    auto& slot = m_rasters[key];
    if (!slot) slot = std::make_unique<TextRaster>();
    // The raster lives on the heap behind the map, so the reference stays valid while other keys
    // are added, until OnReset clears the map.
    return *slot;
}

TextStyle DesktopScreensView::Style(int size, float wrapWidth) const {
    TextStyle style;
    // Size 36 at scale 1.5 gives 54 pixels; the lower bound of 1 keeps a tiny window from asking
    // for size 0.
    style.pixelSize = std::max(1, static_cast<int>(std::lround(size * m_scale)));
    style.style = FontStyle::Bold;
    style.wrapWidth = static_cast<int>(wrapWidth * m_scale);
    return style;
}

// Tries sizes downwards one by one, so the first that fits is the largest. The last resort of 13
// is returned without being measured. The raster key is built as in DrawText, so a wrapped text
// measured here is found again under the same key when it is drawn.
int DesktopScreensView::FitSize(const std::string& text, float w, float h, int size) {
    constexpr int kSmallest = 13;
    for (; size > kSmallest; --size) {
        const TextStyle style = Style(size, w);
        TextRaster& r =
            Raster(text + "#" + std::to_string(style.pixelSize) + "#" + std::to_string(style.wrapWidth));
        // A text that cannot be rasterised has no measurements to compare, so the search stops
        // here.
        if (!r.Get(text, style)) return size;
        // The raster measures in pixels and the box in reference units, hence the scaling.
        if (r.Height() <= h * m_scale && r.Width() <= w * m_scale) return size;
    }
    return kSmallest;
}

void DesktopScreensView::DrawText(const std::string& text, float x, float y, float w, float h, int size,
                                  uint32_t rgb, int align, bool wrap) {
    if (text.empty()) return;
    TextStyle style = Style(size, wrap ? w : 0);
    style.align = align;
    TextRaster& r =
        Raster(text + "#" + std::to_string(style.pixelSize) + "#" + std::to_string(style.wrapWidth));
    if (!r.Get(text, style)) return;
    const float px = m_offsetX + x * m_scale, py = m_offsetY + y * m_scale;
    const float tw = static_cast<float>(r.Width()), th = static_cast<float>(r.Height());
    // Example: a box 200 wide at scale 1.5 spans 300 pixels; a text of 120 pixels starts 0, 90 or
    // 180 pixels in for align 0, 1 or 2.
    float left = px;
    if (align == 1)
        left = px + (w * m_scale - tw) / 2;
    else if (align == 2)
        left = px + w * m_scale - tw;
    // Vertical centring applies to each alignment; a text taller than its box sticks out equally
    // above and below.
    const float top = py + (h * m_scale - th) / 2;
    r.Draw({left, top}, {left, top}, 0, Rgb(rgb), 0, {nullptr, m_card});
}

void DesktopScreensView::OnRender() {
    DesktopScreens* screens = DesktopScreens::Current();
    SDL_Renderer* sdl = Window::Renderer();
    if (!screens || !sdl) return;
    // Must come before Open() is read, or a card whose time is up would be drawn for one more
    // frame.
    screens->Advance();
    const Sheet open = screens->Open();
    const bool opened = screens->OpenedNoticeShown();
    if (open == Sheet::None && !screens->BannerShown() && !opened) return;

    // Drawn over the finished frame, so kept to the play area by hand.
    const Rect area = Screen::PlayArea();
    // The smaller ratio keeps the whole frame visible and the offsets centre it: an 800 x 1024
    // area gives scale 1 and shifts x by 112.
    m_scale = std::min(area.width / 576.0f, area.height / 1024.0f);
    m_offsetX = area.x + (area.width - 576.0f * m_scale) / 2;
    m_offsetY = area.y + (area.height - 1024.0f * m_scale) / 2;
    const SDL_Rect clip{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.width),
                        static_cast<int>(area.height)};
    SDL_RenderSetClipRect(sdl, &clip);
    // Lifts the clip on whichever return leaves this function; left set, it would go on cutting
    // whatever is drawn next with this renderer.
    struct Unclip {
        SDL_Renderer* sdl;
        ~Unclip() { SDL_RenderSetClipRect(sdl, nullptr); }
    } unclip{sdl};
    // Without blending the alpha of the fills would be ignored, and the 0.6 veil would hide the
    // game completely.
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    auto fill = [&](Rect r, uint32_t rgb, float a) {
        SDL_SetRenderDrawColor(sdl, (rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff,
                               static_cast<Uint8>(a * 255));
        SDL_FRect f{m_offsetX + r.x * m_scale, m_offsetY + r.y * m_scale, r.width * m_scale,
                    r.height * m_scale};
        SDL_RenderFillRectF(sdl, &f);
    };
    auto picture = [&](const std::string& name, Rect r, uint32_t tint = kWhite, float a = 1,
                       float angle = 0) {
        const Texture& t = Textures::Get("Resources/Textures/" + name);
        SDL_Texture* handle = Textures::Handle(t);
        // A picture without a texture is skipped, and the rest of the card is still drawn.
        if (!handle) return;
        SDL_SetTextureColorMod(handle, (tint >> 16) & 0xff, (tint >> 8) & 0xff, tint & 0xff);
        SDL_SetTextureAlphaMod(handle, static_cast<Uint8>(a * 255));
        SDL_FRect f{m_offsetX + r.x * m_scale, m_offsetY + r.y * m_scale, r.width * m_scale,
                    r.height * m_scale};
        SDL_RenderCopyExF(sdl, handle, nullptr, &f, angle, nullptr, SDL_FLIP_NONE);
        // Tint and alpha stay on the SDL texture itself, so they are put back; otherwise a
        // blackened trophy would stay black the next time its picture is drawn.
        SDL_SetTextureColorMod(handle, 255, 255, 255);
        SDL_SetTextureAlphaMod(handle, 255);
    };
    auto ring = [&](Rect b) {
        if (!screens->KeyFocus()) return; // the keys' ring, as FocusRing draws it on the canvases
        // Two nested frames of four strips each: the dark one covers 9 to 4 units outside the
        // button, the light one 4 to 2, so they touch without overlapping.
        for (const auto& [grow, width, rgb] :
             {std::tuple{9.0f, 5.0f, 0x3b1f0eu}, std::tuple{4.0f, 2.0f, 0xfffaf0u}}) {
            const Rect o{b.x - grow, b.y - grow, b.width + 2 * grow, b.height + 2 * grow};
            fill({o.x, o.y, o.width, width}, rgb, 1);
            fill({o.x, o.y + o.height - width, o.width, width}, rgb, 1);
            fill({o.x, o.y, width, o.height}, rgb, 1);
            fill({o.x + o.width - width, o.y, width, o.height}, rgb, 1);
        }
    };
    auto closeButton = [&](const std::string& label) {
        const Rect b = DesktopScreens::kCloseButton;
        ring(b);
        picture("button_green", b);
        DrawText(label, b.x, b.y - 2, b.width, b.height, 36, kOnButton);
    };
    auto header = [&](const std::string& title) {
        picture("button_pink", {78, 40, 420, 96});
        DrawText(title, 78, 40, 420, 92, 40, kOnButton);
    };

    // Drawn before the banner and the cards, so an open card's veil and panel go over it.
    if (opened) { // a dark strip over the lower part of the screen, above the banner
        m_card = "DesktopScreens/opened";
        const Rect n{108, 770, 360, 64};
        fill(n, 0x3b1f0e, 0.92f);
        DrawText(Text("opened"), n.x, n.y, n.width, n.height, 26, kWhite);
    }
    if (open == Sheet::None && !screens->BannerShown()) return;
    if (open == Sheet::None) {
        // The house banner: a strip along the bottom with a tip that changes every few seconds.
        m_card = "DesktopScreens/banner";
        const Rect b = DesktopScreens::kBanner;
        fill(b, 0xfff3dc, 0.96f);
        fill({b.x, b.y, b.width, 4}, 0xc48a4e, 1);
        picture("chocochip", {b.x + 10, b.y + 10, 44, 44});
        const Value* pages = Pages();
        const char* lang = SystemInfo::SystemLanguage() == "ja" ? "ja" : "en";
        // One branch is a temporary, so the result is one too; binding it to a const reference
        // keeps it alive to the end of the block.
        const Value& tips = pages ? (*pages)[lang]["tips"] : Value();
        const int count = static_cast<int>(tips.Size());
        if (count > 0) {
            // A long tip takes two lines, and a smaller size when two are not enough.
            const std::string& tip = tips[static_cast<size_t>(screens->TipIndex(count))].AsString();
            // The text box is 500 x 56: it starts 64 in, clear of the cookie picture, and ends 12
            // short of the right edge.
            const float w = b.width - 76, h = b.height - 8;
            DrawText(tip, b.x + 64, b.y + 6, w, h, FitSize(tip, w, h, 20), kBrown, 0, true);
        }
        return;
    }

    fill({0, 0, 576, 1024}, 0x2a1608, 0.6f);
    // Set before the first text of the card, since DrawText hands it on with each one.
    m_card = CardName(open);
    if (open == Sheet::Quit) {
        // A small card over the title: the question and its two answers.
        const Rect p = DesktopScreens::kQuitPanel;
        picture("panel", p);
        DrawText(Text("quitTitle"), p.x + 36, p.y + 60, p.width - 72, 100, 34, kBrown, 1, true);
        const Rect quit = DesktopScreens::kQuitButton, stay = DesktopScreens::kStayButton;
        picture("button_pink", quit);
        DrawText(Text("quit"), quit.x, quit.y - 2, quit.width, quit.height, 32, kOnButton);
        // The ring goes round STAY because Enter and Space end in Close(), which on this card
        // means not quitting.
        ring(stay);
        picture("button_green", stay);
        DrawText(Text("stay"), stay.x, stay.y - 2, stay.width, stay.height, 32, kOnButton);
        return;
    }
    picture("panel", DesktopScreens::kPanel);
    const double t = screens->Elapsed();
    switch (open) {
    case Sheet::Leaderboard: {
        header(Text("leaderboard"));
        const auto& rows = screens->Scores();
        DrawText(Text("leaderboardHint"), 60, 150, 456, 40, 22, kGrey);
        if (rows.empty()) DrawText(Text("noScores"), 60, 420, 456, 60, 28, kGrey);
        // Rows keep the order they were handed in, so rank 1 is simply the first. Ten rows are the
        // limit: the tenth ends at y 812, and the close button begins at 842.
        for (size_t i = 0; i < rows.size() && i < 10; ++i) {
            const float y = 200 + static_cast<float>(i) * 62;
            fill({56, y, 464, 54}, i == 0 ? 0xffe9a8 : 0xfffdf6, 1);
            DrawText(std::to_string(i + 1), 60, y, 60, 54, 30, i < 3 ? kOrange : kBrown);
            DrawText(std::to_string(rows[i].score), 130, y, 200, 54, 30, kBrown, 0);
            DrawText(rows[i].date, 320, y, 190, 54, 22, kGrey, 2);
        }
        closeButton(Text("close"));
        break;
    }
    case Sheet::Achievements: {
        header(Text("achievements"));
        const auto& rows = screens->Achievements();
        const Value* pages = Pages();
        const char* lang = SystemInfo::SystemLanguage() == "ja" ? "ja" : "en";
        int earned = 0;
        for (const auto& r : rows)
            earned += r.earned ? 1 : 0;
        DrawText(std::to_string(earned) + " / " + std::to_string(rows.size()), 60, 148, 456, 40, 26, kOrange);
        // Rounds up, so the left column takes the odd one: seven rows split into four and three,
        // and row index 4 starts the right column at y 192.
        const size_t perColumn = (rows.size() + 1) / 2;
        for (size_t i = 0; i < rows.size(); ++i) {
            const float x = i < perColumn ? 42 : 292;
            const float y = 192 + static_cast<float>(i < perColumn ? i : i - perColumn) * 37;
            const auto& r = rows[i];
            // The id stands in as the name when the list has no entry for it, and the empty
            // picture name means none is drawn.
            std::string name = r.id, pic;
            if (pages) {
                const Value& list = (*pages)["achievementList"];
                for (size_t k = 0; k < list.Size(); ++k)
                    if (list[k]["id"].AsString() == r.id) {
                        name = list[k][lang].AsString();
                        pic = list[k]["picture"].AsString();
                    }
            }
            // A black tint at 35% turns a locked achievement's picture into a faint silhouette.
            if (!pic.empty())
                picture(pic, {x, y, 34, 34}, r.earned ? kWhite : 0x000000, r.earned ? 1 : 0.35f);
            DrawText(name, x + 38, y - 1, 200, 22, 16, r.earned ? kBrown : kGrey, 0);
            DrawText(r.earned ? r.date : Text("locked"), x + 38, y + 18, 200, 16, 12,
                     r.earned ? kGreen : kGrey, 0);
        }
        closeButton(Text("close"));
        break;
    }
    case Sheet::Interstitial: {
        header(Text("tipTitle"));
        picture("logo", {138, 170, 300, 270});
        const Value* pages = Pages();
        const char* lang = SystemInfo::SystemLanguage() == "ja" ? "ja" : "en";
        const Value& tips = pages ? (*pages)[lang]["tips"] : Value();
        // Uses the tip of the opening moment, so the text does not change while it is being read,
        // unlike the banner's.
        if (tips.Size() > 0)
            DrawText(
                tips[static_cast<size_t>(screens->SheetTipIndex(static_cast<int>(tips.Size())))].AsString(),
                70, 470, 436, 200, 30, kBrown, 1, true);
        // Buttons() asks the same question, so the button appears at the moment it starts to take
        // taps.
        if (screens->CanClose()) {
            closeButton(Text("close"));
        } else {
            // Rounding up shows 2 at 0.3 s and 1 at 1.2 s, so the count does not reach 0 while
            // closing is still refused.
            const int left = static_cast<int>(std::ceil(DesktopScreens::kInterstitialCloseAfter - t));
            DrawText(Text("closeIn") + " " + std::to_string(std::max(1, left)), 60, 860, 456, 50, 26, kGrey);
        }
        break;
    }
    case Sheet::Video: {
        header(Text("videoTitle"));
        // The "video": a cookie rolling across a plate while the countdown runs.
        const float progress = static_cast<float>(std::clamp(t / DesktopScreens::kVideoSeconds, 0.0, 1.0));
        fill({70, 200, 436, 300}, 0xbfe6ff, 1);
        picture("plate", {120, 420, 336, 70});
        // Halfway through, the cookie is at x 240 and has turned 360 degrees, so the whole run
        // makes two turns.
        picture("chocochip", {100 + progress * 280, 326, 110, 110}, kWhite, 1,
                progress * 720); // rolling on the rim
        fill({70, 530, 436, 18}, 0xe8d8c0, 1);
        fill({70, 530, 436 * progress, 18}, 0xf08a2c, 1);
        const int left = static_cast<int>(std::ceil(DesktopScreens::kVideoSeconds - t));
        DrawText(Text("rewardIn") + " " + std::to_string(std::max(0, left)), 60, 570, 456, 60, 30, kBrown);
        DrawText(Text("noRewardIfClosed"), 60, 640, 456, 80, 22, kGrey, 1, true);
        closeButton(Text("close"));
        break;
    }
    // Both cases have returned above; they are listed to keep the switch complete.
    case Sheet::None:
    case Sheet::Quit:
        break;
    }
}

} // namespace eng
