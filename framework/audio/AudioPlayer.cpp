/*
 * Plays one resource at a time through an engine AudioSource that Init adds to the same object, so
 * Init must run before any sound can start. Play decides whether a start is needed and leaves the
 * start itself to CanPlay. The requested volume and the channel gain are kept apart and multiplied
 * each time the source is set.
 */
#include "framework/audio/AudioPlayer.h"

#include "engine/core/Engine.h"
#include "framework/audio/AudioManager.h"
#include "framework/resource/KelResObjectAudio.h"

void AudioPlayer::OnCreate() {
    // AudioManager makes the players once and keeps handles to them, so they have to outlive the
    // scene they were created in.
    eng::Engine::Get().KeepAcrossScenes(&Object());
}

void AudioPlayer::Init(int channelNo) {
    m_ChNo = channelNo;
    m_Res.reset();
    m_Pause = false;
    m_Mute = false;
    // A repeated Init keeps the source it already has instead of adding a second one.
    if (!m_audioSource)
        m_audioSource = Object().AddComponent<eng::AudioSource>()->GetHandle<eng::AudioSource>();
}

void AudioPlayer::Play(const std::shared_ptr<KelResObjectAudio>& res, float vol, bool loop) {
    // Resources are compared by name, so a match ignores the new volume and loop flag too. A null
    // resource goes on to CanPlay, which returns without touching the channel.
    if (!m_Res || !res || m_Res->Name() != res->Name()) CanPlay(res, vol, loop);
}

void AudioPlayer::CanPlay(const std::shared_ptr<KelResObjectAudio>& res, float vol, bool loop) {
    eng::AudioSource* source = m_audioSource.Get();
    // Nothing to hear without a decoded clip; the channel keeps what it had.
    if (!res || !source || !res->ResourceAudioClip || !res->ResourceAudioClip->audio) return;
    source->SetClip(res->ResourceAudioClip->audio);
    source->SetLoop(loop);
    // Kept without the gain so a later gain change starts from the full request: 0.8 at gain 0.5
    // plays at 0.4, and returns to 0.8 at gain 1.
    m_Volume = vol;
    source->SetVolume(vol * AudioManager::ChannelGain(static_cast<uint32_t>(m_ChNo)));
    source->Play();
    m_Res = res;
}

void AudioPlayer::SetVolume(float volume) {
    m_Volume = volume;
    ApplyGain();
}

void AudioPlayer::ApplyGain() {
    if (eng::AudioSource* source = m_audioSource.Get())
        source->SetVolume(m_Volume * AudioManager::ChannelGain(static_cast<uint32_t>(m_ChNo)));
}

bool AudioPlayer::IsPlay() const {
    const eng::AudioSource* source = m_audioSource.Get();
    return source && source->IsPlaying();
}

void AudioPlayer::Stop() {
    if (eng::AudioSource* source = m_audioSource.Get()) source->Stop();
    // With the resource forgotten, Play accepts the same sound again. Pause keeps it, so a paused
    // sound goes on through Continue.
    m_Res.reset();
}

void AudioPlayer::Pause() {
    m_Pause = true;
    if (eng::AudioSource* source = m_audioSource.Get()) source->Pause();
}

void AudioPlayer::Continue() {
    m_Pause = false;
    if (eng::AudioSource* source = m_audioSource.Get()) source->Resume();
}

void AudioPlayer::Mute(bool bEnable) {
    m_Mute = bEnable;
    if (eng::AudioSource* source = m_audioSource.Get()) source->SetMute(bEnable);
}
