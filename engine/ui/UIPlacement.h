#pragma once

#include "engine/core/Math.h"

namespace eng {

// Where a UI element lands on the screen this frame: its rectangle's centre and size in screen
// pixels, its rotation (degrees clockwise on the screen) and the clip rectangle of the scroll
// views around it.
struct UIPlacement {
    Vec2 centre;
    Vec2 size;
    float angle = 0;
    float pixelsPerUnit = 1; // screen pixels per canvas unit at this element
    bool clipped = false;
    Rect clip; // screen pixels, x/y the top-left corner
};

} // namespace eng
