#pragma once

#include "engine/core/Handle.h"
#include "engine/core/System.h"

#include <vector>

namespace eng {

class AnimPlayer;

// Advances every animation player (controllers, clip animations, timeline directors) after the
// per-frame hooks, in the order the players were created.
class AnimationSystem : public System {
public:
    // Before the effects and the render systems (order 0), so particles started by a timeline
    // or moved by a clip show in the same frame.
    int Order() const override { return -50; }

    void OnAfterBehaviours(float dt) override;
    void OnReset() override;

    void Add(AnimPlayer& player);

private:
    std::vector<Handle<AnimPlayer>> m_players;
};

} // namespace eng
