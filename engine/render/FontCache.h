#pragma once

#include <string>

struct _TTF_Font;

namespace eng {

// Fonts by content path and pixel size, opened once and kept. The build puts the game's face at
// kDefaultFont.
class FontCache {
public:
    static constexpr const char* kDefaultFont = "Resources/Fonts/MainFont";

    // Null when the font is missing or broken (logged once per path); an empty path is the default.
    static _TTF_Font* Get(const std::string& path, int pixelSize);
    static void Clear();
};

} // namespace eng
