#pragma once

#include "engine/core/Component.h"

namespace eng {

// A component with per-frame hooks, run in the execution order of its type.
class Behaviour : public Component {
public:
    bool WantsFrameCalls() const final { return true; }

    virtual void OnFirstFrame() {} // before its first per-frame call
    virtual void OnFrame() { m_noFrame = true; }           // every frame while active and enabled
    virtual void OnAfterFrame() { m_noAfterFrame = true; } // after every behaviour's per-frame call

private:
    friend class Engine;
    // Set by the default hooks: a behaviour that does not override one is not called for it again.
    bool m_noFrame = false;
    bool m_noAfterFrame = false;
};

} // namespace eng
