#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// What a window of another shape than the layout shows around the play area: the frame itself,
// blurred and darkened, mirrored at the play area's edges as far as the window goes, so each
// screen runs on in its own colours.
class Backdrop {
public:
    // The texture to draw this frame into when the window has room around the play area; null
    // when the play area is the whole window (draw straight to it).
    static SDL_Texture* Begin(SDL_Renderer* sdl);
    // Puts the frame drawn since Begin on the window: the backdrop, then the play area sharp.
    static void End(SDL_Renderer* sdl, SDL_Texture* frame);

    // How much of its brightness the backdrop keeps.
    static constexpr float kShade = 0.55f;
    // The blur halves the picture this many times, each half averaging four pixels, so the screen's
    // shapes melt into its colours.
    static constexpr int kHalvings = 5;
};

} // namespace eng
