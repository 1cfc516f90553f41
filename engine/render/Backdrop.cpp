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

Target s_frame, s_half, s_small;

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
    // Shrunk twice with smoothing, then stretched back: a cheap blur that any renderer can do.
    const int hw = std::max(area.w / kShrink, 1), hh = std::max(area.h / kShrink, 1);
    const int sw = std::max(hw / kShrink, 1), sh = std::max(hh / kShrink, 1);
    SDL_Texture* half = s_half.Get(sdl, hw, hh);
    SDL_Texture* small = s_small.Get(sdl, sw, sh);
    bool blurred = false;
    if (half && small && SDL_SetRenderTarget(sdl, half) == 0) {
        SDL_RenderCopy(sdl, frame, &area, nullptr);
        if (SDL_SetRenderTarget(sdl, small) == 0) {
            SDL_RenderCopy(sdl, half, nullptr, nullptr);
            blurred = true;
        }
    }
    SDL_SetRenderTarget(sdl, nullptr);

    // The play area's picture scaled to cover the whole window, centred on it.
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    const float cover = std::max(w / static_cast<float>(area.w), h / static_cast<float>(area.h));
    const float cw = static_cast<float>(area.w) * cover, ch = static_cast<float>(area.h) * cover;
    const SDL_FRect around{(w - cw) / 2, (h - ch) / 2, cw, ch};
    SDL_Texture* source = blurred ? small : frame;
    const Uint8 shade = static_cast<Uint8>(std::lround(kShade * 255.0f));
    SDL_SetTextureColorMod(source, shade, shade, shade);
    SDL_RenderCopyF(sdl, source, blurred ? nullptr : &area, &around);
    SDL_SetTextureColorMod(source, 255, 255, 255);
    SDL_RenderCopy(sdl, frame, &area, &area);
}

} // namespace eng
