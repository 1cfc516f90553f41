/*
 * Plays whole clips by name on one object. Load makes one state for each distinct clip name, the
 * default clip first; Play marks one state as playing, stops the others and binds its clip;
 * Advance moves the time in seconds, sends the events passed and applies the curves. The states
 * share one binding, so it must hold the clip that plays.
 */
#include "engine/anim/ClipAnimation.h"

#include "engine/anim/AnimClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(ClipAnimation);

float ClipAnimationState::Length() const {
    return m_clip ? m_clip->Length() : 0;
}

void ClipAnimationState::SetTime(float seconds) {
    m_time = std::isfinite(seconds) ? seconds : 0;
}

float ClipAnimationState::NormalizedTime() const {
    const float length = Length();
    return length > 0 ? static_cast<float>(m_time / length) : 0;
}

void ClipAnimationState::SetNormalizedTime(float t) {
    // Half of a 4 s clip sets 2 s; without a clip the length is 0, so the time becomes 0.
    SetTime(t * Length());
}

void ClipAnimation::DescribeFields(FieldList<ClipAnimation>& f) {
    f.Add("clip", &ClipAnimation::m_clip)
        .Add("clips", &ClipAnimation::m_clips)
        .Add("playAutomatically", &ClipAnimation::m_playAutomatically);
}

void ClipAnimation::OnCreate() {
    AnimPlayer::OnCreate();
    Load();
}

void ClipAnimation::Load() {
    if (m_loaded) return;
    m_loaded = true;
    std::vector<std::string> paths;
    if (!m_clip.empty()) paths.push_back(m_clip);
    paths.insert(paths.end(), m_clips.begin(), m_clips.end());
    for (const std::string& path : paths) {
        auto clip = AnimClip::Load(path);
        if (!clip) {
            // Otherwise the first of the other clips would stand at the front and pass for the
            // default.
            if (path == m_clip) m_clip.clear(); // no default clip then
            continue;
        }
        // States are looked up by name, so the first clip of a name wins; this also skips the
        // default clip when it is listed again.
        if (GetState(clip->Name())) continue;
        auto state = std::make_unique<ClipAnimationState>();
        state->m_name = clip->Name();
        state->m_clip = std::move(clip);
        m_states.push_back(std::move(state));
    }
}

void ClipAnimation::OnEnabled() {
    Load();
    if (m_playAutomatically && DefaultClip()) Play();
}

const AnimClip* ClipAnimation::DefaultClip() const {
    return !m_clip.empty() && !m_states.empty() ? m_states.front()->Clip() : nullptr;
}

const std::string& ClipAnimation::DefaultClipName() const {
    static const std::string s_none;
    return DefaultClip() ? m_states.front()->Name() : s_none;
}

ClipAnimationState* ClipAnimation::GetState(const std::string& name) {
    for (auto& s : m_states)
        if (s->m_name == name) return s.get();
    return nullptr;
}

bool ClipAnimation::Play() {
    return DefaultClip() && Play(DefaultClipName());
}

// Playing a clip that already runs neither rewinds it nor sends its events at 0 again.
bool ClipAnimation::Play(const std::string& name) {
    Load();
    ClipAnimationState* state = GetState(name);
    if (!state) {
        Log::Warn("clip animation on \"" + Object().Name() + "\": no clip \"" + name + "\"");
        return false;
    }
    // Only playing states are rewound, so a time set on an idle one is kept for its own Play.
    for (auto& s : m_states)
        if (s.get() != state && s->m_playing) {
            s->m_playing = false;
            s->m_time = 0;
        }
    // Starting from 0 sends the events at 0; a jump elsewhere sends only what it passes after.
    if (!state->m_playing && state->m_time == 0) state->m_justPlayed = true;
    state->m_playing = true;
    m_binding.Bind(state->m_clip, Object()); // afresh: targets may have been added since
    return true;
}

void ClipAnimation::Bind(ClipAnimationState& state) {
    if (m_binding.Clip() != state.Clip()) m_binding.Bind(state.m_clip, Object());
}

void ClipAnimation::Stop() {
    for (auto& s : m_states) {
        s->m_playing = false;
        s->m_time = 0;
    }
}

void ClipAnimation::Stop(const std::string& name) {
    if (ClipAnimationState* s = GetState(name)) {
        s->m_playing = false;
        s->m_time = 0;
    }
}

bool ClipAnimation::IsPlaying() const {
    return std::any_of(m_states.begin(), m_states.end(), [](const auto& s) { return s->m_playing; });
}

bool ClipAnimation::IsPlaying(const std::string& name) const {
    for (const auto& s : m_states)
        if (s->m_name == name) return s->m_playing;
    return false;
}

void ClipAnimation::Advance(float dt) {
    for (size_t i = 0; i < m_states.size(); ++i) {
        ClipAnimationState& s = *m_states[i];
        if (!s.m_playing) continue;
        Bind(s);
        const AnimClip& clip = *s.m_clip;
        const double length = clip.Length();
        const double before = s.m_time;
        s.m_time += static_cast<double>(dt) * s.m_speed;
        // A loop's time is left to grow, so the range given to the events runs forward across the
        // seam; other clips stop at 0 or at the length.
        if (clip.Wrap() != AnimWrap::Loop) s.m_time = std::clamp(s.m_time, 0.0, length);
        const bool start = s.m_justPlayed;
        s.m_justPlayed = false;
        if (!m_binding.SendPassEvents(before, s.m_time, start))
            return;                                              // the object went away during an event
        // A state that an event starts is advanced in this same pass when it stands later in the
        // list, else in the next frame.
        if (!s.m_playing || m_binding.Clip() != &clip) continue; // an event stopped or replaced it
        double t = s.m_time;
        // At 5 s a looping 2 s clip shows 5 - 2 × 2 = 1 s.
        if (clip.Loops() && length > 0) t -= std::floor(t / length) * length;
        m_binding.Apply(static_cast<float>(t));
        // The last frame is applied before the rewind, so the object keeps its end pose while the
        // time reads 0. Only forward play ends this way; backwards, the clip stays at 0 and counts
        // as playing.
        if (clip.Wrap() == AnimWrap::Once && s.m_time >= length && s.m_speed > 0) {
            s.m_playing = false;
            s.m_time = 0;
        }
    }
}

} // namespace eng
