#pragma once

#include "engine/platform/AppConfig.h"

namespace eng {

// The size of the drawing surface in pixels.
class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static void SetSize(int width, int height) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }

private:
    static inline int s_width = AppConfig::kDefaultWidth;
    static inline int s_height = AppConfig::kDefaultHeight;
};

} // namespace eng
