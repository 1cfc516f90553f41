#pragma once

#include "engine/anim/AnimBinding.h"
#include "engine/anim/AnimPlayer.h"
#include "engine/core/Fields.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AnimClip;

// One state of an animation controller: it plays one clip, and is named after it.
struct AnimatorState {
    std::string name; // "" takes the clip's name
    std::string clip; // content path, "Resources/Anim/Title_in"
    float speed = 1;

    static void DescribeFields(FieldList<AnimatorState>& f);
};

// What the controller reports about the state it plays on a layer.
struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0; // 0 at the start, 1 at the end; a looping state counts on past 1
    float speed = 0;          // the state's own speed
    float length = 0;         // seconds
    bool loop = false;

    bool IsName(const std::string& n) const { return name == n; }
};

// An animation controller: states named after their clips, a default state that plays when the
// controller becomes active, one layer (0). A state that is not looping stops at its end and
// stays current at normalised time 1.
// Fields: "controller" (content path of a controller asset {"defaultState", "states"}) or "states"
// [{"name", "clip", "speed"}] with "defaultState"; "speed" (the global speed).
class Animator : public AnimPlayer {
public:
    static void DescribeFields(FieldList<Animator>& f);

    void OnCreate() override;
    void OnEnabled() override;
    void Advance(float dt) override;

    // True when it has states (a controller asset).
    bool HasController() const { return !m_states.empty(); }
    // The clips of its states, in state order (a state whose clip is missing is left out).
    std::vector<std::shared_ptr<const AnimClip>> Clips() const;
    bool HasState(const std::string& name) const;
    AnimatorStateInfo GetCurrentStateInfo(int layer = 0) const;
    // The clip of the state playing on the layer; null when none.
    const AnimClip* CurrentClip(int layer = 0) const;
    // Plays a state from a normalised time; an unknown state or layer is logged and ignored.
    void Play(const std::string& state, int layer = 0, float normalizedTime = 0);
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    const std::string& DefaultState() const { return m_defaultState; }

private:
    struct RuntimeState {
        std::string name;
        std::shared_ptr<const AnimClip> clip;
        float speed = 1;
    };
    void Load();
    const RuntimeState* Find(const std::string& name) const;
    void Sample();

    // Editor-set
    std::string m_controller;
    std::vector<AnimatorState> m_stateList;
    std::string m_defaultState;
    float m_speed = 1;

    std::vector<RuntimeState> m_states;
    int m_current = -1;          // index into m_states
    double m_normalizedTime = 0; // of the current state
    bool m_justPlayed = false;   // played from 0: the events at 0 are still to be sent
    bool m_loaded = false;
    AnimBinding m_binding;
};

} // namespace eng
