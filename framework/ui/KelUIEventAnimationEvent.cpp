/*
 * Passes three animation events, pause, loop start and loop end, to the nearest UI node, naming
 * the player on this object that they concern. The player handles are taken once on the first
 * frame; an event that arrives before then finds them empty and forwards nothing.
 */
#include "framework/ui/KelUIEventAnimationEvent.h"

#include "engine/anim/AnimEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ClipAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "framework/ui/KelUI.h"

ENG_REGISTER_COMPONENT(KelUIEventAnimationEvent);
ENG_REGISTER_ANIM_EVENT(KelUIEventAnimationEvent, KelAnimationEventPause);
ENG_REGISTER_ANIM_EVENT(KelUIEventAnimationEvent, KelAnimationEventLoopStart);
ENG_REGISTER_ANIM_EVENT(KelUIEventAnimationEvent, KelAnimationEventLoopEnd);

void KelUIEventAnimationEvent::OnFirstFrame() {
    // After every component of the object was created, so the players have loaded their clips.
    if (eng::Animator* a = Object().GetComponent<eng::Animator>(); a && a->HasController())
        m_Animator = a->GetHandle<eng::Animator>();
    if (eng::ClipAnimation* c = Object().GetComponent<eng::ClipAnimation>(); c && c->DefaultClip())
        m_Animation = c->GetHandle<eng::ClipAnimation>();
    // Looks the node up early; a miss here does no harm, since each handler asks again.
    Node();
}

// Searches only while the handle is empty, which includes the time after a known node has gone.
KelUI* KelUIEventAnimationEvent::Node() {
    if (!m_KelUI.Get())
        if (KelUI* n = KelUI::GetKelUI(&Object())) m_KelUI = n->GetHandle<KelUI>();
    return m_KelUI.Get();
}

void KelUIEventAnimationEvent::KelAnimationEventPause() {
    KelUI* node = Node();
    if (!node) return;
    // The two tests are independent: an object with both players has both paused.
    if (eng::Animator* a = m_Animator.Get()) node->CAnimationPauseForAnimator(a);
    if (eng::ClipAnimation* c = m_Animation.Get()) node->CAnimationPauseForAnimation(c);
}

void KelUIEventAnimationEvent::KelAnimationEventLoopStart() {
    KelUI* node = Node();
    if (!node) return;
    if (eng::Animator* a = m_Animator.Get()) node->CAnimationLoopStartForAnimator(a);
    if (eng::ClipAnimation* c = m_Animation.Get()) node->CAnimationLoopStartForAnimation(c);
}

// Pairs with the loop start event: the node is given the same player handles in both.
void KelUIEventAnimationEvent::KelAnimationEventLoopEnd() {
    KelUI* node = Node();
    if (!node) return;
    if (eng::Animator* a = m_Animator.Get()) node->CAnimationLoopEndForAnimator(a);
    if (eng::ClipAnimation* c = m_Animation.Get()) node->CAnimationLoopEndForAnimation(c);
}
