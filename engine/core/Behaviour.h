#pragma once

#include "engine/core/Component.h"

namespace eng {

// A component with per-frame hooks, run in the execution order of its type.
class Behaviour : public Component {
public:
    bool WantsFrameCalls() const final { return true; }

    virtual void OnFirstFrame() {}                  // before its first per-frame call
    virtual void OnFrame() { SkipHook(false); }     // every frame while active and enabled
    virtual void OnAfterFrame() { SkipHook(true); } // after every behaviour's per-frame call

    // Ends a nap: the per-frame hooks run again, from this frame on when their turn has not yet come.
    void Wake() {
        if (m_napping) WakeNow();
    }
    bool Napping() const { return m_napping; }

protected:
    // Skips both per-frame hooks until Wake(), until it is enabled or activated again, and, with
    // `untilMoved`, until its object's transform changes. A behaviour naps when its next frame
    // would do nothing; whatever could change that must wake it. Moves are only watched on objects
    // without a parent (a parent's move would go unseen), so elsewhere `untilMoved` keeps it awake.
    void Nap(bool untilMoved);

private:
    friend class Engine;
    void WakeNow();
    void SkipHook(bool afterFrame);

    // Set by the default hooks: a behaviour that does not override one is not called for it again.
    bool m_noFrame = false;
    bool m_noAfterFrame = false;
    bool m_napping = false;
    bool m_napUntilMoved = false;
    int m_frameIndex = -1; // place in the engine's frame list, -1 while not in it
};

} // namespace eng
