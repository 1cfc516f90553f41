/*
 * Adds each created player to the animation system, when the engine has one.
 */
#include "engine/anim/AnimPlayer.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"

namespace eng {

void AnimPlayer::OnCreate() {
    if (auto* system = Engine::Get().GetSystem<AnimationSystem>()) system->Add(*this);
}

} // namespace eng
