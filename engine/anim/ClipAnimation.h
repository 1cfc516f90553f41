#pragma once

#include "engine/anim/AnimBinding.h"
#include "engine/anim/AnimPlayer.h"
#include "engine/core/Fields.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AnimClip;

// The play state of one clip of a clip animation.
class ClipAnimationState {
public:
    const std::string& Name() const { return m_name; }
    const AnimClip* Clip() const { return m_clip.get(); }
    float Length() const;
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }
    float Time() const { return static_cast<float>(m_time); }
    void SetTime(float seconds);
    // Time ÷ length (0 for an empty clip).
    float NormalizedTime() const;
    void SetNormalizedTime(float t);
    bool Playing() const { return m_playing; }

private:
    friend class ClipAnimation;
    std::string m_name;
    std::shared_ptr<const AnimClip> m_clip;
    float m_speed = 1;
    double m_time = 0;
    bool m_playing = false;
    bool m_justPlayed = false; // started from 0: the events at 0 are still to be sent
};

// A clip animation: a default clip and a few more, each with its own state; one plays at a time.
// With "playAutomatically" the default clip starts whenever the player becomes active.
// A clip that plays once stops at its end and rewinds to 0; "clampForever" holds its last frame
// and keeps playing; "loop" goes round.
// Fields: "clip" (the default clip, a content path), "clips" (more paths), "playAutomatically".
class ClipAnimation : public AnimPlayer {
public:
    static void DescribeFields(FieldList<ClipAnimation>& f);

    void OnCreate() override;
    void OnEnabled() override;
    void Advance(float dt) override;

    const AnimClip* DefaultClip() const;
    // "" without a default clip.
    const std::string& DefaultClipName() const;
    bool PlayAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(bool on) { m_playAutomatically = on; }
    // The state of the clip of that name; null when it has none.
    ClipAnimationState* GetState(const std::string& name);
    size_t StateCount() const { return m_states.size(); }
    ClipAnimationState* StateAt(size_t i) { return i < m_states.size() ? m_states[i].get() : nullptr; }

    // Plays the default clip / the named clip from its state's time, stopping the others.
    // False when there is no such clip.
    bool Play();
    bool Play(const std::string& name);
    void Stop(); // every state, rewound
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;

private:
    void Load();
    void Bind(ClipAnimationState& state);

    // Editor-set
    std::string m_clip;
    std::vector<std::string> m_clips;
    bool m_playAutomatically = true;

    std::vector<std::unique_ptr<ClipAnimationState>> m_states; // the default clip first
    bool m_loaded = false;
    AnimBinding m_binding;
};

} // namespace eng
