#pragma once

#include "engine/core/Math.h"

namespace eng {

// The primary pointer (left mouse button or first finger) and the back key, as of this frame.
// Positions are screen pixels from the top-left corner.
class Input {
public:
    static Vec2 PointerPosition() { return s_position; }
    static bool PointerDown() { return s_down; } // went down this frame
    static bool PointerHeld() { return s_held; } // is down now
    static bool PointerUp() { return s_up; }     // went up this frame
    static bool BackPressed() { return s_back; }

    // Feeding, from the window or an input script; takes effect at the next BeginFrame.
    static void FeedMove(Vec2 screen);
    static void FeedDown(Vec2 screen);
    static void FeedUp(Vec2 screen);
    static void FeedBack();
    // Turns what was fed into this frame's state: at most one press and one release a frame, so a
    // quick click still shows as down on one frame and up on the next.
    static void BeginFrame();
    // Hides this frame's pointer changes and back key from everything that reads them later.
    static void Swallow();
    static void Reset();
    // Replaces this frame's state, as a replay does after BeginFrame.
    static void SetState(Vec2 position, bool down, bool held, bool up, bool back);

private:
    static inline Vec2 s_position;
    static inline bool s_down = false;
    static inline bool s_held = false;
    static inline bool s_up = false;
    static inline bool s_back = false;
};

} // namespace eng
