#pragma once

#include "engine/core/Math.h"

#include <cstdint>

namespace eng {

// The keys that walk menus and play without a mouse; a game controller's d-pad and buttons feed
// the same ones (A as Space, Start as Enter, B as the back key).
enum class Key : uint8_t { Left, Right, Up, Down, Tab, TabBack, Enter, Space };
constexpr int kKeyCount = 8;

// The primary pointer (left mouse button or first finger), the back key and the keys, as of this
// frame. Positions are screen pixels from the top-left corner.
class Input {
public:
    static Vec2 PointerPosition() { return s_position; }
    static bool PointerDown() { return s_down; }                 // went down this frame
    static bool PointerHeld() { return s_held && !s_swallowed; } // is down now
    static bool PointerUp() { return s_up; }                     // went up this frame
    static bool BackPressed() { return s_back; }
    // Went down (or repeated) this frame and no reader took it yet.
    static bool KeyPressed(Key k) { return (s_keys & Bit(k)) != 0; }
    static bool KeyHeld(Key k) { return !s_swallowed && (s_keysHeld & Bit(k)) != 0; }
    // KeyPressed, and taken: readers after this one see the key as not pressed.
    static bool TakeKey(Key k);
    static bool AnyKeyPressed() { return s_keys != 0; }
    // This frame's keys as bits (1 << Key), for replays.
    static uint16_t KeyBits() { return s_keys; }
    static uint16_t HeldKeyBits() { return s_keysHeld; }

    // Feeding, from the window or an input script; takes effect at the next BeginFrame.
    static void FeedMove(Vec2 screen);
    static void FeedDown(Vec2 screen);
    static void FeedUp(Vec2 screen);
    static void FeedBack();
    // A key going down (or repeating while held) or up.
    static void FeedKey(Key k, bool down);
    // Turns what was fed into this frame's state: at most one press and one release a frame, so a
    // quick click still shows as down on one frame and up on the next.
    static void BeginFrame();
    // Hides this frame's pointer changes and back key from everything that reads them later. The
    // press itself goes on: its release still comes as a pointer-up to whoever reads it first.
    static void Swallow();
    static void Reset();
    // Replaces this frame's state, as a replay does after BeginFrame.
    static void SetState(Vec2 position, bool down, bool held, bool up, bool back);
    static void SetKeys(uint16_t pressed, uint16_t held);

private:
    static inline Vec2 s_position;
    static inline bool s_down = false;
    static inline bool s_held = false;
    static inline bool s_up = false;
    static inline bool s_back = false;
    static inline uint16_t s_keys = 0;      // pressed this frame, not taken
    static inline uint16_t s_keysHeld = 0;  // down now
    static inline bool s_swallowed = false; // this frame's state is hidden (presses still held)

    static constexpr uint16_t Bit(Key k) { return static_cast<uint16_t>(1u << static_cast<unsigned>(k)); }
};

} // namespace eng
