#pragma once

#include "engine/core/Math.h"

namespace eng {

// One camera's mapping from the world (y up) to screen pixels (origin top-left, y down) for a frame.
struct CameraView {
    Vec2 center;          // world point at the middle of the view
    float halfHeight = 5; // world units
    float halfWidth = 5;  // world units
    float left = 0;       // pixel rectangle on the screen
    float top = 0;
    float width = 1;
    float height = 1;
    float pixelsPerUnit = 1; // the same across and up: the aspect follows the pixel rectangle

    Vec2 WorldToScreen(Vec2 world) const {
        return {left + width * 0.5f + (world.x - center.x) * pixelsPerUnit,
                top + height * 0.5f - (world.y - center.y) * pixelsPerUnit};
    }
    Vec2 ScreenToWorld(Vec2 screen) const {
        return {center.x + (screen.x - left - width * 0.5f) / pixelsPerUnit,
                center.y - (screen.y - top - height * 0.5f) / pixelsPerUnit};
    }
    // True when a world circle of this radius may show in the view.
    bool MayShow(Vec2 world, float radius) const {
        return world.x + radius >= center.x - halfWidth && world.x - radius <= center.x + halfWidth &&
               world.y + radius >= center.y - halfHeight && world.y - radius <= center.y + halfHeight;
    }
};

} // namespace eng
