#pragma once

#include "engine/core/Handle.h"

#include <memory>
#include <vector>

namespace eng {

class AnimClip;
class Component;
class SceneObject;

// One clip bound to the objects below a player: applies the clip's curves at a time and sends its
// events. Paths are resolved once, when bound; a target destroyed since is skipped.
class AnimBinding {
public:
    void Bind(std::shared_ptr<const AnimClip> clip, SceneObject& root);
    void Clear();
    const AnimClip* Clip() const { return m_clip.get(); }
    const std::shared_ptr<const AnimClip>& SharedClip() const { return m_clip; }

    // Applies every curve at `time` seconds of the clip.
    void Apply(float time);
    // Sends the events with from < time <= to to the player's object (a negative `from` takes
    // in the events at 0). False when the player's object went away during an event.
    bool SendEvents(float from, float to);

    // Sends the events met while the play time moves from `from` to `to` seconds, counted from the
    // clip's first start: a looping clip sends its events once per pass. With `includeStart`, the
    // events at `from` itself are sent too (the clip was just played). False as for SendEvents.
    bool SendPassEvents(double from, double to, bool includeStart);

private:
    struct Target {
        Handle<SceneObject> object;
        Handle<Component> colorComponent; // for colour curves
        int colorTarget = -1;             // index into AnimTargets::ColorTargets()
    };
    std::shared_ptr<const AnimClip> m_clip;
    Handle<SceneObject> m_root;
    std::vector<Target> m_targets; // one per curve of the clip
};

} // namespace eng
