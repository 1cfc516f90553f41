/*
 * Keeps two tables of component types, those with a colour and those that can play and stop, and
 * finds the entry that fits one of an object's components.
 */
#include "engine/anim/AnimTargets.h"

#include "engine/core/SceneObject.h"

namespace eng {

// Built on first use, so static registrations in other source files find it ready in whatever
// order they run.
std::vector<AnimTargets::ColorTarget>& AnimTargets::ColorTargets() {
    static std::vector<ColorTarget> s_targets;
    return s_targets;
}

std::vector<AnimTargets::PlayTarget>& AnimTargets::PlayTargets() {
    static std::vector<PlayTarget> s_targets;
    return s_targets;
}

// Component order decides before registration order. The returned pointer goes into the table, so
// a later registration may leave it dangling.
const AnimTargets::ColorTarget* AnimTargets::FindColor(const SceneObject& object, Component*& component) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c->IsDestroying()) continue;
        for (const ColorTarget& t : ColorTargets())
            if (t.matches(*c)) {
                component = c;
                return &t;
            }
    }
    component = nullptr;
    return nullptr;
}

const AnimTargets::PlayTarget* AnimTargets::FindPlayable(const SceneObject& object, const std::string& kind,
                                                         Component*& component) {
    for (size_t i = 0; i < object.ComponentCount(); ++i) {
        Component* c = object.ComponentAt(i);
        if (c->IsDestroying()) continue;
        for (const PlayTarget& t : PlayTargets())
            if (t.kind == kind && t.matches(*c)) {
                component = c;
                return &t;
            }
    }
    component = nullptr;
    return nullptr;
}

} // namespace eng
