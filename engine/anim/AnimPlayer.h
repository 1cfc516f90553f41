#pragma once

#include "engine/core/Component.h"

namespace eng {

// A component that the animation system advances once a frame, after the per-frame hooks.
class AnimPlayer : public Component {
public:
    void OnCreate() override;
    // Moves the player on by `dt` seconds and applies what it plays.
    virtual void Advance(float dt) = 0;
};

} // namespace eng
