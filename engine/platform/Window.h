#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace eng {

// The drawing surface: a resizable SDL window, or an offscreen software surface when headless.
class Window {
public:
    // Opens the window App::Config() describes, or an offscreen surface of its layout's size.
    static bool Open(bool headless, std::string& error);
    static void Close();
    static bool IsOpen();
    static bool IsHeadless();
    // The offscreen surface's size for the next Open (a replay's screen); 0 = the layout's.
    static void SetHeadlessSize(int width, int height);
    // Resizes the window, or the offscreen surface at once (a new renderer: textures are remade).
    static void Resize(int width, int height);
    // Whether the app is paused (window hidden, minimised or without focus: in the background, where
    // nothing moves), and pausing it as a replay does.
    static bool Paused();
    // The window cannot be seen: hidden or minimised (never so headless). A window merely without
    // focus goes on drawing, its game paused, so it keeps its picture when uncovered.
    static bool InBackground();
    static void SetPaused(bool paused);

    // Reads window events into Input and Screen (F11 toggles full screen); false when the window
    // was closed.
    static bool PollEvents();
    static void Clear();
    static void Present();
    static bool SavePng(const std::string& file);
    // The frame drawn so far, one 0xAARRGGBB value a pixel, rows from the top.
    static bool ReadPixels(std::vector<uint32_t>& argb, int& width, int& height);

    // For the engine's drawing systems only.
    static SDL_Renderer* Renderer();
    // Counts the renderers opened so far: caches of textures made on an older one are stale.
    static unsigned Generation();
};

} // namespace eng
