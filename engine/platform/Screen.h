#pragma once

#include "engine/core/Math.h"
#include "engine/platform/AppConfig.h"

#include <cmath>

namespace eng {

// The size of the drawing surface in pixels, and the part of it the game is drawn in.
class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static void SetSize(int width, int height) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }
    // The shape the layout is made for (the play area keeps it).
    static void SetLayout(int width, int height) {
        s_layoutWidth = width > 0 ? width : AppConfig::kDefaultWidth;
        s_layoutHeight = height > 0 ? height : AppConfig::kDefaultHeight;
    }

    // The largest centred rectangle of the layout's shape, in whole pixels: cameras and canvases
    // draw in it, and a window of another shape shows a backdrop around it. A window within a
    // pixel of the shape is the play area whole.
    static Rect PlayArea() { return PlayAreaFor(s_width, s_height); }
    static Rect PlayAreaFor(int width, int height) {
        const float w = static_cast<float>(width), h = static_cast<float>(height);
        const float shape = static_cast<float>(s_layoutWidth) / static_cast<float>(s_layoutHeight);
        float aw = w, ah = h;
        if (w > h * shape)
            aw = std::round(h * shape);
        else
            ah = std::round(w / shape);
        if (w - aw <= 1) aw = w;
        if (h - ah <= 1) ah = h;
        return {std::floor((w - aw) / 2), std::floor((h - ah) / 2), aw, ah};
    }
    // True when the play area leaves part of the window to the backdrop.
    static bool Framed() {
        const Rect a = PlayArea();
        return a.width < static_cast<float>(s_width) || a.height < static_cast<float>(s_height);
    }

private:
    static inline int s_width = AppConfig::kDefaultWidth;
    static inline int s_height = AppConfig::kDefaultHeight;
    static inline int s_layoutWidth = AppConfig::kDefaultWidth;
    static inline int s_layoutHeight = AppConfig::kDefaultHeight;
};

} // namespace eng
