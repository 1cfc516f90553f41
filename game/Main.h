#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

// The boot behaviour. So far only the touch offset the hand adds to every touch position.
class Main : public eng::Behaviour {
public:
    float m_TouchOfsX = 0; // world units, set on the boot scene's object
    float m_TouchOfsY = 0;

    // The published copy; (0, 0) until the first frame.
    static eng::Vec2 TouchOfs() { return {m_sTouchOfsX, m_sTouchOfsY}; }

    static float m_sTouchOfsX;
    static float m_sTouchOfsY;
};
