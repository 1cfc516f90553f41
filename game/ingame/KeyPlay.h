#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

namespace GM::InGame {

class CookieBase;

// Play without a mouse: Left and Right pick a cookie in the box (the one nearest the middle to
// begin with), Space (a controller's A) takes
// it and brings it down out of the box, Left and Right carry it sideways (held down, it keeps
// going), Space lets it go. It moves the pointer as a finger would, so the hand takes, carries and
// drops by its own rules. The keys are its own only while a cookie may be dropped; otherwise the
// menus' focus has them.
class KeyPlay : public eng::Behaviour {
public:
    static constexpr float Step = 24;       // screen pixels a press carries the cookie
    static constexpr float Speed = 6;       // pixels a frame while the key stays down
    static constexpr int RepeatAfter = 12;  // frames a key stays down before the cookie keeps going
    static constexpr int CatchFrames = 20;  // frames the hand has to take the cookie pressed
    static constexpr float RingSize = 84;   // the ring around the picked cookie, layout pixels
    static constexpr float CarryLine = 340; // layout pixels from the top: just below the box
    static constexpr float LowerSpeed = 14; // layout pixels a frame on the way down to it

    void OnFrame() override;

    bool Holding() const { return m_holding; }
    const eng::Handle<CookieBase>& Picked() const { return m_picked; }

private:
    void LetGo();

    eng::Handle<CookieBase> m_picked;
    bool m_holding = false;
    bool m_dropWhenDown = false; // Space came while the cookie was still on its way out of the box
    bool m_used = false;         // a play key was pressed in this game: the ring shows
    eng::Vec2 m_pointer;         // where the pointer is, layout pixels
    int m_frames = 0;            // since the press, while the hand has not taken the cookie yet
    int m_heldLeft = 0;          // frames Left has stayed down
    int m_heldRight = 0;         // and Right
};

} // namespace GM::InGame
