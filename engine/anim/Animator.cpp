/*
 * Plays one clip at a time as the current state of a controller. Load turns the fields or the
 * controller asset into runtime states once; Play picks a state and binds its clip to the object;
 * Advance then moves the time, sends the events passed and applies the curves. Time is kept as a
 * fraction of the clip's length and becomes seconds only for the binding.
 */
#include "engine/anim/Animator.h"

#include "engine/anim/AnimClip.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Resources.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(Animator);

void AnimatorState::DescribeFields(FieldList<AnimatorState>& f) {
    f.Add("name", &AnimatorState::name).Add("clip", &AnimatorState::clip).Add("speed", &AnimatorState::speed);
}

void Animator::DescribeFields(FieldList<Animator>& f) {
    f.Add("controller", &Animator::m_controller)
        .Add("states", &Animator::m_stateList)
        .Add("defaultState", &Animator::m_defaultState)
        .Add("speed", &Animator::m_speed);
}

void Animator::OnCreate() {
    AnimPlayer::OnCreate();
    Load();
}

void Animator::Load() {
    if (m_loaded) return;
    // Set before the work, so a controller that fails to load is not tried or logged again.
    m_loaded = true;
    if (!m_controller.empty()) {
        std::string error;
        const Value* v = Resources::LoadJson(m_controller, error);
        FieldContext ctx;
        ctx.file = m_controller;
        ctx.jsonPath = "$";
        if (!v) {
            Log::Error("controller " + m_controller + ": " + error);
        } else if (!ReadField((*v)["states"], m_stateList, ctx)) {
            Log::Error("controller " + m_controller + " at " + ctx.jsonPath + ": " + ctx.error);
            m_stateList.clear();
        } else if (m_defaultState.empty()) {
            // A default state set on the component itself wins over the asset's.
            m_defaultState = (*v)["defaultState"].AsString();
        }
    }
    for (const AnimatorState& s : m_stateList) {
        RuntimeState r;
        r.clip = AnimClip::Load(s.clip);
        // The path stands in when both the state's name and the clip are missing, so the state can
        // still be found and played.
        r.name = !s.name.empty() ? s.name : (r.clip ? r.clip->Name() : s.clip);
        r.speed = s.speed;
        m_states.push_back(std::move(r));
    }
    if (m_defaultState.empty() && !m_states.empty()) m_defaultState = m_states.front().name;
}

void Animator::OnEnabled() {
    // Becoming active starts over from the default state.
    Load();
    // Checked first, so an animator with no states stays quiet instead of logging Play's warning.
    if (Find(m_defaultState)) Play(m_defaultState, 0, 0);
}

std::vector<std::shared_ptr<const AnimClip>> Animator::Clips() const {
    std::vector<std::shared_ptr<const AnimClip>> out;
    for (const RuntimeState& s : m_states)
        if (s.clip) out.push_back(s.clip);
    return out;
}

const Animator::RuntimeState* Animator::Find(const std::string& name) const {
    for (const RuntimeState& s : m_states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(const std::string& name) const {
    return Find(name) != nullptr;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (layer != 0 || m_current < 0) return info;
    const RuntimeState& s = m_states[m_current];
    info.name = s.name;
    info.normalizedTime = static_cast<float>(m_normalizedTime);
    info.speed = s.speed;
    info.length = s.clip ? s.clip->Length() : 0;
    info.loop = s.clip && s.clip->Loops();
    return info;
}

const AnimClip* Animator::CurrentClip(int layer) const {
    if (layer != 0 || m_current < 0) return nullptr;
    return m_states[m_current].clip.get();
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    Load();
    const RuntimeState* s = Find(state);
    if (layer != 0 || !s) {
        Log::Warn("animator on \"" + Object().Name() + "\": no state \"" + state + "\" on layer " +
                  std::to_string(layer));
        return;
    }
    const int index = static_cast<int>(s - m_states.data());
    // Bound afresh: targets may have been added since the last play.
    m_binding.Bind(s->clip, Object());
    m_current = index;
    m_normalizedTime = std::isfinite(normalizedTime) ? normalizedTime : 0;
    // Only a loop may start outside 0 to 1; in other clips a start of 1.5 becomes 1.
    if (!(s->clip && s->clip->Loops())) m_normalizedTime = std::clamp(m_normalizedTime, 0.0, 1.0);
    // Starting from 0 sends the events at 0; a jump elsewhere sends only what it passes after.
    m_justPlayed = m_normalizedTime == 0;
}

void Animator::Advance(float dt) {
    if (m_current < 0) return;
    const RuntimeState& s = m_states[m_current];
    const AnimClip* clip = s.clip.get();
    const double length = clip ? clip->Length() : 0;
    const double before = m_normalizedTime;
    const double rate = static_cast<double>(dt) * m_speed * s.speed;
    // A frame of 0.5 s at speeds 1 and 2 on a 4 s clip adds 0.5 × 1 × 2 / 4 = 0.25. Without a
    // length there is nothing to divide by, so forward time goes straight to the end.
    if (length > 0)
        m_normalizedTime += rate / length;
    else if (rate > 0)
        m_normalizedTime = 1;
    const bool loops = clip && clip->Loops();
    if (!loops) m_normalizedTime = std::clamp(m_normalizedTime, 0.0, 1.0);
    const bool start = m_justPlayed;
    // Cleared before the events go out, because a receiver may call Play and set it again.
    m_justPlayed = false;
    // Both times are in seconds and unwrapped, so a loop that goes round still gives a range
    // running forward.
    if (!m_binding.SendPassEvents(before * length, m_normalizedTime * length, start))
        return; // the object went away during an event
    // A receiver may have played another clip, which is then first sampled on the next Advance.
    if (m_binding.Clip() == clip) Sample();
}

void Animator::Sample() {
    const AnimClip* clip = m_binding.Clip();
    if (!clip) return;
    const double length = clip->Length();
    double t = m_normalizedTime;
    // A time of 2.25 samples at 0.25, and floor makes -0.25 sample at 0.75 when playing backwards.
    // Other clips skip this, or their end at 1 would turn into 0.
    if (clip->Loops()) t -= std::floor(t);
    m_binding.Apply(static_cast<float>(t * length));
}

} // namespace eng
