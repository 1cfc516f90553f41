#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

// What a window of another shape than the layout shows around the play area: the frame itself,
// blurred and darkened, scaled to cover the window, so each screen is framed by its own colours.
class Backdrop {
public:
    // The texture to draw this frame into when the window has room around the play area; null
    // when the play area is the whole window (draw straight to it).
    static SDL_Texture* Begin(SDL_Renderer* sdl);
    // Puts the frame drawn since Begin on the window: the backdrop, then the play area sharp.
    static void End(SDL_Renderer* sdl, SDL_Texture* frame);

    // How much of its brightness the backdrop keeps.
    static constexpr float kShade = 0.55f;
    // Each blur step shrinks the picture by this much; two steps leave a sixteenth.
    static constexpr int kShrink = 4;
};

} // namespace eng
