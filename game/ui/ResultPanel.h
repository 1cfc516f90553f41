#pragma once

#include "framework/core/KelGameObject.h"
#include "framework/ui/KelUICAnimation.h"

#include <memory>
#include <string>

namespace GM::UI {

// What the result screen's panels share: their opening animation, found by clip name on the
// screen's UI node, and a busy flag while they open and count up.
class ResultPanel : public KelGameObject {
public:
    bool IsBusy() const { return m_Busy; }

protected:
    // The record of `name` on this screen's node, looked up again while it is not found.
    KelUICAnimation* Animation(const std::string& name);

    // Plays the opening animation `animation`; the panel waits for its end in OPEN.
    template <class Seq> void PlayOpening(Seq& seq, const char* animation) {
        if (KelUICAnimation* a = Animation(animation)) a->Play();
        seq = Seq::OPEN;
        m_Busy = true;
    }

    // The opening steps shared by the counting panels: START_CHECK waits for the animation to
    // start, OPEN for it to end, then UP. True when this frame was one of those steps.
    template <class Seq> bool StepOpening(Seq& seq, const char* animation) {
        if (seq == Seq::START_CHECK) {
            if (KelUICAnimation* a = Animation(animation); a && a->IsStart()) {
                m_Busy = true;
                seq = Seq::OPEN;
            }
            return true;
        }
        if (seq == Seq::OPEN) {
            KelUICAnimation* a = Animation(animation);
            if (!a || !a->IsPlaying()) seq = Seq::UP;
            return true;
        }
        return false;
    }

    std::shared_ptr<KelUICAnimation> m_Animation;
    bool m_Busy = false;
};

} // namespace GM::UI
