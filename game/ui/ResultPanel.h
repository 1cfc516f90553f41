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

    std::shared_ptr<KelUICAnimation> m_Animation;
    bool m_Busy = false;
};

} // namespace GM::UI
