#pragma once

struct SDL_Window;

namespace eng {

// What the desktop around the window does for it.
class WindowManager {
public:
    // True when something on the desktop takes a window full screen when asked: a window manager
    // that says it can, or a desktop other than X11. A bare X server has none, and there a window
    // asked to go full screen keeps its size while SDL draws as if it had grown.
    static bool TakesFullscreen(SDL_Window* window);
};

} // namespace eng
