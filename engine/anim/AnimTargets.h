#pragma once

#include "engine/core/Math.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Component;
class SceneObject;

// What clips and timelines may drive beyond the transform and the active flag: the colour of
// pictures, images and texts, and the play / stop of effects. The render and UI code register
// their component types here, so the players need not know them.
class AnimTargets {
public:
    struct ColorTarget {
        std::function<bool(Component&)> matches;
        std::function<Color(Component&)> get;
        std::function<void(Component&, Color)> set;
    };
    struct PlayTarget {
        std::string kind; // "particle"
        std::function<bool(Component&)> matches;
        std::function<void(Component&)> play;
        std::function<void(Component&)> stop;
    };

    // e.g. AnimTargets::RegisterColor<SpriteRenderer>(&SpriteRenderer::GetColor, &SpriteRenderer::SetColor)
    template <class T, class Getter, class Setter> static bool RegisterColor(Getter get, Setter set) {
        ColorTarget t;
        t.matches = [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; };
        t.get = [get](Component& c) { return std::invoke(get, dynamic_cast<T&>(c)); };
        t.set = [set](Component& c, Color col) { std::invoke(set, dynamic_cast<T&>(c), col); };
        ColorTargets().push_back(std::move(t));
        return true;
    }
    template <class T, class Play, class Stop>
    static bool RegisterPlayable(const char* kind, Play play, Stop stop) {
        PlayTarget t;
        t.kind = kind;
        t.matches = [](Component& c) { return dynamic_cast<T*>(&c) != nullptr; };
        t.play = [play](Component& c) { std::invoke(play, dynamic_cast<T&>(c)); };
        t.stop = [stop](Component& c) { std::invoke(stop, dynamic_cast<T&>(c)); };
        PlayTargets().push_back(std::move(t));
        return true;
    }

    // The first component of `object` with a registered colour, and its entry; null when none.
    static const ColorTarget* FindColor(const SceneObject& object, Component*& component);
    static const PlayTarget* FindPlayable(const SceneObject& object, const std::string& kind,
                                          Component*& component);

    static std::vector<ColorTarget>& ColorTargets();
    static std::vector<PlayTarget>& PlayTargets();
};

} // namespace eng
