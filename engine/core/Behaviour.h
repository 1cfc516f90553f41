#pragma once

#include "engine/core/Component.h"

namespace eng {

// A component with per-frame hooks, run in the execution order of its type.
class Behaviour : public Component {
public:
    bool WantsFrameCalls() const final { return true; }

    virtual void OnFirstFrame() {} // before its first per-frame call
    virtual void OnFrame() {}      // every frame while active and enabled
    virtual void OnAfterFrame() {} // after every behaviour's per-frame call
};

} // namespace eng
