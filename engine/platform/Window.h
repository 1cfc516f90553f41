#pragma once

#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

// The drawing surface: a resizable SDL window, or an offscreen software surface when headless.
class Window {
public:
    static bool Open(bool headless, std::string& error);
    static void Close();
    static bool IsOpen();
    static bool IsHeadless();

    // Reads window events into Input and Screen; false when the window was closed.
    static bool PollEvents();
    static void Clear();
    static void Present();
    static bool SavePng(const std::string& file);

    // For the engine's drawing systems only.
    static SDL_Renderer* Renderer();
};

} // namespace eng
