/*
 * Outlines one screen rectangle in a render pass that runs after the UI canvases. The flag and
 * rectangle are shared file-level state: Show sets both, the pass reads them when it draws, and
 * OnFrameStart lowers the flag. Show therefore has to be called again after each frame start for
 * the ring to stay visible.
 */
#include "engine/ui/FocusRing.h"

#include "engine/core/ClassState.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>

namespace eng {

namespace {
constexpr int kPassOrder = 150; // after the UI canvases (100)

bool s_shown = false;
Rect s_rect;

void ResetRing() {
    s_shown = false;
    s_rect = {};
}
} // namespace

FocusRing::FocusRing() {
    m_pass = RenderSystem::AddPass(kPassOrder, [this] { Draw(); });
}

FocusRing::~FocusRing() {
    RenderSystem::RemovePass(m_pass);
}

void FocusRing::OnFrameStart() {
    s_shown = false;
}

void FocusRing::OnReset() {
    ResetRing();
}

void FocusRing::Show(Rect screen) {
    s_shown = true;
    s_rect = screen;
}

bool FocusRing::Shown() {
    return s_shown;
}

Rect FocusRing::Where() {
    return s_rect;
}

// A dark band with a light edge inside it, so the ring reads on cream, orange and green alike.
void FocusRing::Draw() const {
    SDL_Renderer* sdl = Window::Renderer();
    if (!s_shown || !sdl) return;
    // The tighter axis decides, with a floor of 0.5: a 1152 by 1024 window gives min(2, 1) = 1.
    const float scale =
        std::max(0.5f, std::min(Screen::Width() / 576.0f, Screen::Height() / 1024.0f)); // the layout's pixels
    auto band = [&](float grow, float width, Uint8 r, Uint8 g, Uint8 b) {
        const float x = s_rect.x - grow * scale, y = s_rect.y - grow * scale;
        const float w = s_rect.width + 2 * grow * scale, h = s_rect.height + 2 * grow * scale;
        const float t = width * scale;
        SDL_SetRenderDrawColor(sdl, r, g, b, 255);
        // The side strips fit between the top and bottom ones, so no corner is painted twice.
        const SDL_FRect edges[] = {
            {x, y, w, t}, {x, y + h - t, w, t}, {x, y + t, t, h - 2 * t}, {x + w - t, y + t, t, h - 2 * t}};
        SDL_RenderFillRectsF(sdl, edges, 4);
    };
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    // At scale 1 this covers 9 down to 4 pixels outside the rectangle and the next band 4 down to
    // 2, so the two meet without overlapping.
    band(9, 5, 0x3b, 0x1f, 0x0e);
    band(4, 2, 0xff, 0xfa, 0xf0);
}

ENG_REGISTER_SYSTEM(FocusRing);

} // namespace eng

ENG_REGISTER_CLASS_STATE(FocusRing, &::eng::ResetRing);
