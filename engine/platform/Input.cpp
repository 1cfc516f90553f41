/*
 * Turns events fed at any moment into flags that hold for one frame. The Feed methods append to
 * one queue, and BeginFrame clears the last frame's flags and replays the queue in order, so it
 * must run before anything reads the frame's input. Held states carry over between frames.
 */
#include "engine/platform/Input.h"

#include "engine/core/ClassState.h"

#include <deque>

namespace eng {

namespace {
enum class Kind { Move, Down, Up, Back, KeyDown, KeyUp };
struct Fed {
    Kind kind;
    Vec2 position;
    Key key = Key::Left;
};
std::deque<Fed>& Queue() {
    static std::deque<Fed> s_queue;
    return s_queue;
}
} // namespace

void Input::FeedMove(Vec2 screen) {
    Queue().push_back({Kind::Move, screen});
}
void Input::FeedDown(Vec2 screen) {
    Queue().push_back({Kind::Down, screen});
}
void Input::FeedUp(Vec2 screen) {
    Queue().push_back({Kind::Up, screen});
}
void Input::FeedBack() {
    Queue().push_back({Kind::Back, {}});
}

void Input::FeedKey(Key k, bool down) {
    Queue().push_back({down ? Kind::KeyDown : Kind::KeyUp, {}, k});
}

bool Input::TakeKey(Key k) {
    if (!KeyPressed(k)) return false;
    // Clears the press so that a later reader in the same frame does not act on it again.
    s_keys = static_cast<uint16_t>(s_keys & ~Bit(k));
    return true;
}

void Input::SetKeys(uint16_t pressed, uint16_t held) {
    s_keys = pressed;
    s_keysHeld = held;
}

void Input::BeginFrame() {
    s_down = s_up = s_back = false;
    s_keys = 0;
    s_swallowed = false;
    auto& q = Queue();
    while (!q.empty()) {
        Fed f = q.front();
        if (f.kind == Kind::Down) {
            // The event stays at the front: a down and up fed together become a press this frame
            // and a release the next. Whatever is queued behind it, keys included, waits too.
            if (s_down || s_up) break; // one transition a frame; the rest waits
            if (s_held) {
                // A press without a release: release first, press on the next frame.
                s_up = true;
                s_held = false;
                break;
            }
            s_down = true;
            s_held = true;
            s_position = f.position;
        } else if (f.kind == Kind::Up) {
            if (s_down || s_up) break;
            // A release without a press just moves the pointer.
            if (s_held) {
                s_up = true;
                s_held = false;
            }
            s_position = f.position;
        } else if (f.kind == Kind::Move) {
            s_position = f.position;
        } else if (f.kind == Kind::KeyDown) {
            s_keys |= Bit(f.key);
            s_keysHeld |= Bit(f.key);
        } else if (f.kind == Kind::KeyUp) {
            s_keysHeld = static_cast<uint16_t>(s_keysHeld & ~Bit(f.key)); // a press this frame still counts
        } else {
            s_back = true;
        }
        q.pop_front();
    }
}

// s_held is left alone, so BeginFrame still recognises the release that ends a swallowed press.
void Input::Swallow() {
    s_down = s_up = s_back = false;
    s_keys = 0;
    s_swallowed = true;
}

void Input::SetState(Vec2 position, bool down, bool held, bool up, bool back) {
    s_position = position;
    s_down = down;
    s_held = held;
    s_up = up;
    s_back = back;
    s_swallowed = false;
}

void Input::Reset() {
    // Events still queued would otherwise surface in the first frame after the reset.
    Queue().clear();
    s_position = {};
    s_down = s_held = s_up = s_back = false;
    s_keys = s_keysHeld = 0;
    s_swallowed = false;
}

} // namespace eng

ENG_REGISTER_CLASS_STATE(Input, &::eng::Input::Reset);
