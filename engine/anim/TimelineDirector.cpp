/*
 * Plays a timeline of tracks that drive clips, active flags, effects and sounds from one clock.
 * Load reads the asset once into sorted tracks; Bind finds each track's target object; Play,
 * SetTime and Advance set m_time and then call Evaluate, which brings the tracks to that time.
 * Sounds depend on the range of time passed, the other tracks on the time reached. Targets are
 * looked up when Play starts the timeline, not when it resumes.
 */
#include "engine/anim/TimelineDirector.h"

#include "engine/anim/AnimClip.h"
#include "engine/anim/AnimTargets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Resources.h"

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(TimelineDirector);

namespace {
// Takes 0 as a real value; a missing, non-numeric, negative or non-finite one gives the fallback.
double Seconds(const Value& v, double fallback) {
    return v.IsNumber() && std::isfinite(v.AsNumber()) && v.AsNumber() >= 0 ? v.AsNumber() : fallback;
}
} // namespace

void TimelineDirector::DescribeFields(FieldList<TimelineDirector>& f) {
    f.Add("timeline", &TimelineDirector::m_timeline)
        .Add("playOnStart", &TimelineDirector::m_playOnStart)
        .Custom("wrapMode", [](TimelineDirector& d, const Value& v, FieldContext& ctx) {
            const std::string& s = v.AsString();
            if (s == "none")
                d.m_wrap = DirectorWrap::None;
            else if (s == "hold")
                d.m_wrap = DirectorWrap::Hold;
            else if (s == "loop")
                d.m_wrap = DirectorWrap::Loop;
            else
                return ctx.Fail("expected \"none\", \"hold\" or \"loop\"");
            return true;
        });
}

void TimelineDirector::OnCreate() {
    AnimPlayer::OnCreate();
    Load();
}

void TimelineDirector::Load() {
    if (m_tried) return;
    // This bars a second attempt even after a failure; m_loaded is set only at the end, and Play
    // does nothing without it.
    m_tried = true;
    if (m_timeline.empty()) return;
    std::string error;
    const Value* v = Resources::LoadJson(m_timeline, error);
    if (!v || !v->IsObject()) {
        Log::Error("timeline " + m_timeline + ": " + (v ? "expected an object" : error));
        return;
    }
    double end = 0;
    const Value& tracks = (*v)["tracks"];
    for (size_t i = 0; tracks.IsArray() && i < tracks.Size(); ++i) {
        const Value& t = tracks[i];
        const std::string where = "timeline " + m_timeline + " at $.tracks[" + std::to_string(i) + "]";
        Track track;
        const std::string& type = t["type"].AsString();
        if (type == "animation")
            track.type = TrackType::Animation;
        else if (type == "activation")
            track.type = TrackType::Activation;
        else if (type == "particle")
            track.type = TrackType::Particle;
        else if (type == "sound")
            track.type = TrackType::Sound;
        else {
            Log::Error(where + ": unknown track type \"" + type + "\"; track skipped");
            continue;
        }
        track.path = t["path"].AsString();
        const Value& clips = t["clips"];
        for (size_t k = 0; clips.IsArray() && k < clips.Size(); ++k) {
            const Value& c = clips[k];
            TrackClip clip;
            clip.start = Seconds(c["start"], 0);
            clip.speed =
                c["speed"].IsNumber() && std::isfinite(c["speed"].AsNumber()) ? c["speed"].AsFloat() : 1;
            clip.volume = std::clamp(c["volume"].AsFloat(1), 0.0f, 1.0f);
            double natural = 0;
            if (track.type == TrackType::Animation) {
                clip.clip = AnimClip::Load(c["clip"].AsString());
                if (!clip.clip) continue; // reported by the loader
                // A 4 s clip at speed 2 fills 2 s. A speed of 0 or below takes the plain length,
                // which avoids dividing by 0.
                natural = clip.speed > 0 ? clip.clip->Length() / clip.speed : clip.clip->Length();
            } else if (track.type == TrackType::Sound) {
                clip.sound = AudioClip::Load(c["sound"].AsString());
                if (!clip.sound) continue;
                natural = clip.sound->Length();
            }
            // Activation and particle clips have no natural length, so without a duration theirs
            // is 0 and they never switch on.
            clip.duration = Seconds(c["duration"], natural);
            end = std::max(end, clip.start + clip.duration);
            track.clips.push_back(std::move(clip));
        }
        // Evaluate takes the last animation clip begun, which needs this order; with equal starts
        // the one later in the file wins.
        std::stable_sort(track.clips.begin(), track.clips.end(),
                         [](const TrackClip& a, const TrackClip& b) { return a.start < b.start; });
        m_tracks.push_back(std::move(track));
    }
    m_duration = Seconds((*v)["duration"], end);
    m_loaded = true;
}

void TimelineDirector::Bind() {
    for (Track& t : m_tracks) {
        SceneObject* target = t.path.empty() || t.path == "." ? &Object() : Object().Find(t.path);
        if (!target && t.type != TrackType::Sound)
            Log::Warn("timeline " + m_timeline + ": no object \"" + t.path + "\" below \"" + Object().Name() +
                      "\"");
        t.target = target ? target->GetHandle() : Handle<SceneObject>();
        if (t.type != TrackType::Animation) continue;
        // A missing target clears the binding, so a target from an earlier Bind is no longer
        // driven.
        for (TrackClip& c : t.clips) {
            if (target)
                c.binding.Bind(c.clip, *target);
            else
                c.binding.Clear();
        }
    }
}

void TimelineDirector::OnEnabled() {
    Load();
    // Starts by itself once only; becoming active again, or after an earlier Play, does not
    // restart it.
    if (m_playOnStart && !m_startedOnce && m_loaded) {
        m_startedOnce = true;
        Play();
    }
}

void TimelineDirector::Play() {
    Load();
    if (!m_loaded) return;
    m_startedOnce = true;
    // A paused timeline goes on from its time without evaluating, so sounds at that moment are not
    // repeated.
    if (m_state == State::Paused) {
        m_state = State::Playing;
        return;
    }
    // In hold mode the state is still playing at the end, so the time is checked too.
    if (m_state == State::Stopped || m_time >= m_duration) m_time = 0;
    m_state = State::Playing;
    Bind();
    // Needs the targets from Bind. Including the start lets a sound at exactly 0 play.
    Evaluate(m_time, true);
}

void TimelineDirector::Pause() {
    if (m_state == State::Playing) m_state = State::Paused;
}

void TimelineDirector::Resume() {
    if (m_state == State::Paused) m_state = State::Playing;
}

void TimelineDirector::Stop() {
    if (m_state == State::Stopped) return;
    m_state = State::Stopped;
    m_time = 0;
    for (Track& t : m_tracks) {
        SceneObject* target = t.target.Get();
        // Stops only effects this timeline has switched on; clips and active flags keep their last
        // values.
        if (t.type == TrackType::Particle && t.inside && target) {
            Component* c = nullptr;
            if (const AnimTargets::PlayTarget* p = AnimTargets::FindPlayable(*target, "particle", c))
                p->stop(*c);
        }
        t.inside = false;
    }
}

void TimelineDirector::SetTime(double seconds) {
    if (!std::isfinite(seconds)) return;
    m_time = std::clamp(seconds, 0.0, m_duration);
    Evaluate(m_time, false); // a jump starts no sounds
}

void TimelineDirector::Advance(float dt) {
    if (m_state != State::Playing) return;
    const double from = m_time;
    m_time += dt;
    if (m_time < m_duration) {
        Evaluate(from, false);
        return;
    }
    switch (m_wrap) {
    // Stays playing at the end; later frames pass an empty range, from the end to the end, so no
    // sound repeats.
    case DirectorWrap::Hold:
        m_time = m_duration;
        Evaluate(from, false);
        break;
    case DirectorWrap::None:
        m_time = m_duration;
        // Runs before Stop sets the time to 0, so the last sounds and frames are not lost.
        Evaluate(from, false);
        Stop();
        break;
    case DirectorWrap::Loop: {
        // When a 10 s timeline reaches 10.5 s, the first Evaluate finishes up to 10 and the second
        // covers 0 to 0.5 with 0 included, so a sound at 0 plays again. A duration of 0 must not
        // reach fmod.
        const double over = m_time - m_duration;
        m_time = m_duration;
        Evaluate(from, false);
        m_time = m_duration > 0 ? std::fmod(over, m_duration) : 0;
        Evaluate(0, true);
        break;
    }
    }
}

void TimelineDirector::Evaluate(double from, bool includeFrom) {
    // Switching objects or effects may run code that destroys this director, so the handle is
    // checked before each track.
    auto handle = GetHandle<TimelineDirector>();
    const double t = m_time;
    for (size_t i = 0; handle && i < m_tracks.size(); ++i) {
        Track& track = m_tracks[i];
        SceneObject* target = track.target.Get();
        switch (track.type) {
        case TrackType::Animation: {
            // The last clip begun holds its frame until the next one begins.
            TrackClip* current = nullptr;
            for (TrackClip& c : track.clips)
                if (c.start <= t) current = &c;
            if (!current || !target) break;
            // With start 2, duration 3 and speed 2, time 6 gives min(4, 3) × 2 = 6 s into the
            // clip; a looping 4 s clip then shows 2 s, another its end at 4 s. Past its duration
            // the clip thus holds a still frame.
            const double local = std::min(t - current->start, current->duration) * current->speed;
            const double length = current->clip->Length();
            double at = local;
            if (current->clip->Loops() && length > 0)
                at -= std::floor(at / length) * length;
            else
                at = std::clamp(at, 0.0, length);
            current->binding.Apply(static_cast<float>(at));
            break;
        }
        case TrackType::Activation: {
            if (!target) break;
            // The end is left out: start 1 and duration 2 is on at 1 and off at 3.
            const bool on = std::any_of(track.clips.begin(), track.clips.end(), [t](const TrackClip& c) {
                return t >= c.start && t < c.start + c.duration;
            });
            if (target->ActiveSelf() != on) target->SetActive(on);
            break;
        }
        case TrackType::Particle: {
            const bool on = std::any_of(track.clips.begin(), track.clips.end(), [t](const TrackClip& c) {
                return t >= c.start && t < c.start + c.duration;
            });
            // Acts only on a change, so play is called on entering a clip and stop on leaving it,
            // not on each frame.
            if (on == track.inside || !target) break;
            track.inside = on;
            Component* c = nullptr;
            if (const AnimTargets::PlayTarget* p = AnimTargets::FindPlayable(*target, "particle", c))
                on ? p->play(*c) : p->stop(*c);
            break;
        }
        case TrackType::Sound:
            // A step leaves out its start and takes in its end: a sound at 2 plays in the step
            // from 1 to 2, not in the one from 2 to 3. includeFrom adds the start for a first
            // step.
            for (TrackClip& c : track.clips)
                if ((includeFrom ? c.start >= from : c.start > from) && c.start <= t)
                    if (auto* audio = Engine::Get().GetSystem<AudioSystem>())
                        audio->PlayOneShot(c.sound, c.volume);
            break;
        }
    }
}

} // namespace eng
