#pragma once

#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Texture;

namespace eng {

// A picture loaded for drawing, its size in pixels (100 pixels to a world unit).
struct Texture {
    std::string path; // the content path it was asked for
    std::string file; // the file it came from; "" for the placeholder
    int width = 0;
    int height = 0;
    bool placeholder = false;      // the picture was missing or broken
    SDL_Texture* handle = nullptr; // made on first draw, on the renderer of `generation`
    unsigned generation = 0;
    std::vector<uint8_t> pixels; // made from code: RGBA32, rows top first
};

// Pictures by content path: "Resources/Textures/x" finds x.svg or x.png below the content root.
// Loaded once and kept; a missing picture logs one warning and stands in as a small magenta square.
class Textures {
public:
    static constexpr float kPixelsPerUnit = 100;

    // Never fails: the entry stays valid until Clear().
    static const Texture& Get(const std::string& path);
    static int Width(const std::string& path) { return Get(path).width; }
    static int Height(const std::string& path) { return Get(path).height; }
    // Width and height in world units.
    static Vec2 WorldSize(const std::string& path);
    // True when the path names a picture that loads.
    static bool Exists(const std::string& path) { return !Get(path).placeholder; }

    // Registers a picture made from RGBA32 pixels (rows top first) under `path`; an existing entry
    // of that path is refilled in place, so holders of it stay valid. False, and nothing changed,
    // when the size is not positive or the pixels do not fill it.
    static bool CreateFromPixels(const std::string& path, int width, int height,
                                 const std::vector<uint8_t>& rgba);
    // Forgets every picture (content root changed, tests); bumps Epoch().
    static void Clear();
    // Changes whenever Clear() runs, so holders of a Texture pointer know to look it up again.
    static unsigned Epoch();

    // The drawable texture on the current renderer, made when needed; null without a window.
    static SDL_Texture* Handle(const Texture& texture);
};

} // namespace eng
