#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

#include <memory>
#include <string>

namespace eng {

class AudioClip;

// A sound emitter on a scene object: one clip at a time, on a mixer channel of its own, so a new
// clip replaces the old one. Play time is counted in frame time, so whether a source is still
// playing does not depend on the sound device.
// Fields: "clip" (content path), "loop", "volume" (0..1), "mute", "playOnStart".
class AudioSource : public Component {
public:
    static void DescribeFields(FieldList<AudioSource>& f);

    void OnCreate() override;
    void OnDestroyed() override;

    // Null when the path names no readable sound (logged once).
    void SetClip(const std::string& path);
    void SetClip(std::shared_ptr<AudioClip> clip);
    const AudioClip* Clip() const { return m_clipData.get(); }

    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    bool Mute() const { return m_mute; }
    void SetMute(bool mute);
    // Volume × mixer master, 0 when muted.
    float EffectiveVolume() const;

    // Starts the clip from the beginning, stopping whatever this source played.
    void Play();
    void Pause();
    void Resume();
    void Stop();
    // Started and neither ended, stopped nor paused.
    bool IsPlaying() const { return m_playing && !m_paused; }
    bool IsPaused() const { return m_playing && m_paused; }
    float Time() const { return m_time; } // seconds into the clip

    int MixChannel() const { return m_channel; } // -1 before the first play
    // Moves the play time on by `dt` seconds (the audio system, once a frame).
    void Advance(float dt);
    void ApplyVolume();

private:
    std::string m_clip;
    bool m_loop = false;
    float m_volume = 1;
    bool m_mute = false;
    bool m_playOnStart = false;

    std::shared_ptr<AudioClip> m_clipData;
    int m_channel = -1;
    bool m_playing = false;
    bool m_paused = false;
    float m_time = 0;
};

} // namespace eng
