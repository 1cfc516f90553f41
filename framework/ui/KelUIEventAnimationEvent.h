#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

namespace eng {
class Animator;
class ClipAnimation;
} // namespace eng
class KelUI;

// Receives the events keyed into animation clips ("KelAnimationEventPause",
// "KelAnimationEventLoopStart", "KelAnimationEventLoopEnd") and pauses or loops the records of
// its UI node that run this object's players.
class KelUIEventAnimationEvent : public eng::Behaviour {
public:
    void OnFirstFrame() override;

    void KelAnimationEventPause();
    void KelAnimationEventLoopStart();
    void KelAnimationEventLoopEnd();

    KelUI* GetKelUI() const { return m_KelUI.Get(); }

private:
    KelUI* Node(); // looked up again while it is not known

    eng::Handle<KelUI> m_KelUI;
    eng::Handle<eng::Animator> m_Animator;       // own controller, when it has one
    eng::Handle<eng::ClipAnimation> m_Animation; // own clip animation, when it has a default clip
};
