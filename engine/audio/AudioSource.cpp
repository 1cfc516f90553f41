/*
 * Keeps a source's play state in plain flags and a time counted by Advance, and mirrors it onto
 * the mixer while the device is open. Play picks one of two routes: a streamed clip takes the
 * shared music stream, a decoded one a channel that the source keeps until it is destroyed. Pause,
 * Resume and ApplyVolume ask OwnsStream first to learn which route is live. Without a device the
 * flags and the time still change, so callers see the same behaviour.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace eng {

ENG_REGISTER_COMPONENT(AudioSource);

namespace {
AudioSystem* Audio() {
    return Engine::Get().GetSystem<AudioSystem>();
}
} // namespace

void AudioSource::DescribeFields(FieldList<AudioSource>& f) {
    f.Add("clip", &AudioSource::m_clip)
        .Add("loop", &AudioSource::m_loop)
        .Add("volume", &AudioSource::m_volume)
        .Add("mute", &AudioSource::m_mute)
        .Add("playOnStart", &AudioSource::m_playOnStart);
}

void AudioSource::OnCreate() {
    if (AudioSystem* audio = Audio()) audio->Register(*this);
    // A volume filled in through the fields has not passed through SetVolume, so it is limited
    // here. A non-finite one becomes full volume, whereas SetVolume turns it into 0.
    m_volume = std::isfinite(m_volume) ? std::clamp(m_volume, 0.0f, 1.0f) : 1.0f;
    if (!m_clip.empty() && !m_clipData) SetClip(m_clip);
    if (m_playOnStart) Play();
}

void AudioSource::OnDestroyed() {
    if (AudioSystem* audio = Audio()) {
        if (m_channel >= 0 && audio->IsOpen()) Mix_HaltChannel(m_channel);
        audio->ReleaseChannel(m_channel);
        audio->ReleaseStream(*this);
        audio->Unregister(*this);
    }
    m_channel = -1;
}

void AudioSource::SetClip(const std::string& path) {
    m_clip = path;
    SetClip(AudioClip::Load(path));
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the clip it already has leaves the sound playing; a different or null one stops the
    // old sound before its reference is dropped.
    if (clip != m_clipData) Stop();
    m_clipData = std::move(clip);
    if (m_clipData) m_clip = m_clipData->Path();
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

float AudioSource::EffectiveVolume() const {
    if (m_mute) return 0;
    AudioMixer* mixer = AudioMixer::Main();
    return m_volume * (mixer ? mixer->MasterGain() : 1.0f);
}

void AudioSource::ApplyVolume() {
    AudioSystem* audio = Audio();
    if (!audio || !audio->IsOpen()) return;
    // Adding 0.5 rounds to the nearest step: 0.7 × 128 is 89.6, plus 0.5 is 90.1, cut to 90.
    const int volume = static_cast<int>(EffectiveVolume() * MIX_MAX_VOLUME + 0.5f);
    if (audio->OwnsStream(*this))
        Mix_VolumeMusic(volume);
    else if (m_channel >= 0)
        Mix_Volume(m_channel, volume);
}

void AudioSource::Play() {
    m_playing = false;
    m_paused = false;
    m_time = 0;
    if (!m_clipData) return;
    AudioSystem* audio = Audio();
    if (audio && m_clipData->Streamed()) {
        if (m_channel >= 0 && audio->IsOpen()) Mix_HaltChannel(m_channel);
        audio->PlayStream(*this, *m_clipData, m_loop);
        m_playing = true;
        return;
    }
    if (audio) audio->ReleaseStream(*this);
    if (audio && m_channel < 0) m_channel = audio->AcquireChannel();
    if (m_channel >= 0 && m_clipData->Chunk()) {
        Mix_HaltChannel(m_channel);
        // Set before the start, as the channel may still carry the level of its previous user.
        ApplyVolume();
        Mix_PlayChannel(m_channel, static_cast<Mix_Chunk*>(m_clipData->Chunk()), m_loop ? -1 : 0);
    }
    // Set even without a channel or samples, so play time runs for a silent clip too.
    m_playing = true;
}

void AudioSource::Pause() {
    if (!m_playing || m_paused) return;
    m_paused = true;
    AudioSystem* audio = Audio();
    if (!audio || !audio->IsOpen()) return;
    if (audio->OwnsStream(*this))
        Mix_PauseMusic();
    else if (m_channel >= 0)
        Mix_Pause(m_channel);
}

void AudioSource::Resume() {
    if (!m_paused) return;
    m_paused = false;
    AudioSystem* audio = Audio();
    if (!audio || !audio->IsOpen()) return;
    if (audio->OwnsStream(*this))
        Mix_ResumeMusic();
    else if (m_channel >= 0)
        Mix_Resume(m_channel);
}

void AudioSource::Stop() {
    if (m_channel >= 0 && Audio() && Audio()->IsOpen()) Mix_HaltChannel(m_channel);
    if (Audio()) Audio()->ReleaseStream(*this);
    m_playing = false;
    m_paused = false;
    m_time = 0;
}

void AudioSource::Advance(float dt) {
    if (!m_playing || m_paused || !m_clipData) return;
    m_time += dt;
    const float length = m_clipData->Length();
    // A loop wraps and keeps the remainder: 2.5 s into a 2 s clip becomes 0.5. A clip of unknown
    // length (0) counts on when looping and otherwise ends at the first call.
    if (m_loop) {
        if (length > 0) m_time = std::fmod(m_time, length);
    } else if (m_time >= length) {
        m_playing = false;
        m_time = 0;
    }
}

} // namespace eng
