#include "engine/render/Backdrop.h"

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {

namespace {
// A target texture kept while its size and renderer last.
struct Target {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
    unsigned generation = 0;

    SDL_Texture* Get(SDL_Renderer* sdl, int w, int h) {
        const unsigned now = Window::Generation();
        if (texture && width == w && height == h && generation == now) return texture;
        // A texture of an older renderer went with it.
        if (texture && generation == now) SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        width = w;
        height = h;
        generation = now;
        if (!texture) {
            Log::Warn(std::string("cannot make the window's backdrop: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        return texture;
    }
};

Target s_frame, s_mirror;
Target s_halves[Backdrop::kHalvings];

SDL_Rect PlayAreaPixels(const Rect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
            static_cast<int>(r.height)};
}
} // namespace

SDL_Texture* Backdrop::Begin(SDL_Renderer* sdl) {
    if (!sdl || !Screen::Framed()) return nullptr;
    SDL_Texture* frame = s_frame.Get(sdl, Screen::Width(), Screen::Height());
    if (!frame || SDL_SetRenderTarget(sdl, frame) != 0) return nullptr;
    return frame;
}

void Backdrop::End(SDL_Renderer* sdl, SDL_Texture* frame) {
    if (!sdl || !frame) return;
    SDL_RenderSetClipRect(sdl, nullptr);
    const SDL_Rect area = PlayAreaPixels(Screen::PlayArea());
    // Halved again and again, each pixel the sum of a quarter of the four it covers (four shifted
    // copies added up), then stretched back: a blur that any renderer can do, whether it samples
    // its pictures smoothly or not.
    SDL_Texture* small = nullptr;
    int sw = area.w, sh = area.h;
    for (Target& half : s_halves) {
        SDL_Texture* source = small ? small : frame;
        const SDL_Rect from = small ? SDL_Rect{0, 0, sw, sh} : area;
        sw = std::max(sw / 2, 1);
        sh = std::max(sh / 2, 1);
        SDL_Texture* next = half.Get(sdl, sw, sh);
        if (!next || SDL_SetRenderTarget(sdl, next) != 0) {
            small = nullptr;
            break;
        }
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_ADD);
        SDL_SetTextureColorMod(source, 64, 64, 64);
        for (const SDL_Point shift : {SDL_Point{0, 0}, SDL_Point{1, 0}, SDL_Point{0, 1}, SDL_Point{1, 1}}) {
            const SDL_Rect shifted{from.x + shift.x, from.y + shift.y, from.w - 1, from.h - 1};
            SDL_RenderCopy(sdl, source, &shifted, nullptr);
        }
        SDL_SetTextureColorMod(source, 255, 255, 255);
        SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
        small = next;
    }
    const bool blurred = small != nullptr;
    SDL_SetRenderTarget(sdl, nullptr);

    // Beside the play area its own picture again, mirrored, then again the right way round, as far
    // as the window goes: each screen's colours run on past its edges instead of a zoomed centre.
    const int w = Screen::Width(), h = Screen::Height();
    const SDL_RendererFlip flip = area.w < w ? SDL_FLIP_HORIZONTAL : SDL_FLIP_VERTICAL;
    SDL_Texture* source = blurred ? small : frame;
    const SDL_Rect* from = blurred ? nullptr : &area;
    // The blurred picture is tiny: mirrored once here, it is then only stretched, which any
    // renderer does without a turned copy of the whole bar.
    SDL_Texture* mirror = blurred ? s_mirror.Get(sdl, sw, sh) : nullptr;
    if (mirror && (SDL_SetRenderTarget(sdl, mirror) != 0 ||
                   SDL_RenderCopyEx(sdl, small, nullptr, nullptr, 0, nullptr, flip) != 0))
        mirror = nullptr;
    SDL_SetRenderTarget(sdl, nullptr);
    const Uint8 shade = static_cast<Uint8>(std::lround(kShade * 255.0f));
    for (SDL_Texture* t : {source, mirror})
        if (t) SDL_SetTextureColorMod(t, shade, shade, shade);
    auto copy = [&](int x, int y, bool mirrored) {
        const SDL_Rect to{x, y, area.w, area.h};
        if (!mirrored)
            SDL_RenderCopy(sdl, source, from, &to);
        else if (mirror)
            SDL_RenderCopy(sdl, mirror, nullptr, &to);
        else
            SDL_RenderCopyEx(sdl, source, from, &to, 0, nullptr, flip);
    };
    if (area.w < w)
        for (int k = 1; area.x - (k - 1) * area.w > 0 || area.x + k * area.w < w; ++k) {
            copy(area.x - k * area.w, area.y, k % 2 == 1);
            copy(area.x + k * area.w, area.y, k % 2 == 1);
        }
    if (area.h < h)
        for (int k = 1; area.y - (k - 1) * area.h > 0 || area.y + k * area.h < h; ++k) {
            copy(area.x, area.y - k * area.h, k % 2 == 1);
            copy(area.x, area.y + k * area.h, k % 2 == 1);
        }
    for (SDL_Texture* t : {source, mirror})
        if (t) SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_RenderCopy(sdl, frame, &area, &area);
}

} // namespace eng
