#pragma once

#include "engine/anim/AnimBinding.h"
#include "engine/anim/AnimPlayer.h"
#include "engine/core/Fields.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

class AnimClip;
class AudioClip;

// What a director does at the end of its timeline.
enum class DirectorWrap {
    None, // stop and go back to time 0
    Hold, // stay on the last frame, still playing
    Loop, // start again from 0
};

// A timeline director: plays a timeline asset of tracks on objects below it.
// Asset ("Resources/Timelines/Name" → Name.json):
//   {"duration": 2.0,   (optional: the end of the last track clip)
//    "tracks": [
//      {"type": "animation", "path": "Logo", "clips": [{"clip": "Resources/Anim/Pop", "start": 0, "duration":
//      1, "speed": 1}]},
//      {"type": "activation", "path": "Flash", "clips": [{"start": 0.5, "duration": 1}]},
//      {"type": "particle", "path": "Particle_good", "clips": [{"start": 0.2, "duration": 2}]},
//      {"type": "sound", "clips": [{"sound": "Resources/Sounds/clear", "start": 0, "volume": 1}]}]}
// An animation clip's duration defaults to its length ÷ speed; after it, its last frame holds.
// An activation target is active inside its clips and inactive outside them; a particle
// target plays inside its clips; a sound starts at its clip's start.
// Fields: "timeline" (asset path), "wrapMode" ("none", "hold", "loop"), "playOnStart".
class TimelineDirector : public AnimPlayer {
public:
    enum class State { Stopped, Playing, Paused };

    static void DescribeFields(FieldList<TimelineDirector>& f);

    void OnCreate() override;
    void OnEnabled() override;
    void Advance(float dt) override;

    bool HasAsset() const { return m_loaded; }
    bool PlayOnStart() const { return m_playOnStart; }
    DirectorWrap WrapMode() const { return m_wrap; }
    void SetWrapMode(DirectorWrap wrap) { m_wrap = wrap; }

    // From the start when stopped or at the end; from where it is when paused.
    void Play();
    void Pause();
    void Resume();
    void Stop();
    bool IsPlaying() const { return m_state == State::Playing; }
    bool IsPaused() const { return m_state == State::Paused; }
    State GetState() const { return m_state; }
    double Time() const { return m_time; }
    void SetTime(double seconds); // applies the timeline at that time
    double Duration() const { return m_duration; }

private:
    struct TrackClip {
        double start = 0;
        double duration = 0;
        float speed = 1;
        float volume = 1;
        std::shared_ptr<const AnimClip> clip;
        std::shared_ptr<AudioClip> sound;
        AnimBinding binding;
    };
    enum class TrackType { Animation, Activation, Particle, Sound };
    struct Track {
        TrackType type = TrackType::Animation;
        std::string path;
        Handle<SceneObject> target;
        std::vector<TrackClip> clips;
        bool inside = false; // particle: the target was last played
    };

    void Load();
    void Bind();
    // Applies the state at m_time; edge-triggered parts fire for times in (from, m_time].
    void Evaluate(double from, bool includeFrom);

    // Editor-set
    std::string m_timeline;
    DirectorWrap m_wrap = DirectorWrap::None;
    bool m_playOnStart = true;

    std::vector<Track> m_tracks;
    double m_duration = 0;
    double m_time = 0;
    State m_state = State::Stopped;
    bool m_loaded = false;
    bool m_tried = false;
    bool m_startedOnce = false;
};

} // namespace eng
