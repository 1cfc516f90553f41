/*
 * Keeps handles to the players and, once a frame, drops the dead ones and advances those active
 * and enabled.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimPlayer.h"

#include <algorithm>

namespace eng {

ENG_REGISTER_SYSTEM(AnimationSystem);

void AnimationSystem::Add(AnimPlayer& player) {
    m_players.push_back(player.GetHandle<AnimPlayer>());
}

void AnimationSystem::OnAfterBehaviours(float dt) {
    std::erase_if(m_players, [](const Handle<AnimPlayer>& h) { return !h; });
    // A copy: clip events may create or destroy players.
    const std::vector<Handle<AnimPlayer>> players = m_players;
    for (const auto& h : players) {
        // Resolved only when its turn comes, as an earlier player may have destroyed this one.
        AnimPlayer* p = h.Get();
        if (p && p->IsActiveAndEnabled()) p->Advance(dt);
    }
}

void AnimationSystem::OnReset() {
    m_players.clear();
    AnimClip::ClearCache();
}

} // namespace eng
