#include "framework/audio/AudioPlayer.h"

#include "engine/core/Engine.h"
#include "framework/resource/KelResObjectAudio.h"

void AudioPlayer::OnCreate() { eng::Engine::Get().KeepAcrossScenes(&Object()); }

void AudioPlayer::Init(int channelNo) {
    m_ChNo = channelNo;
    m_Res.reset();
    m_Pause = false;
    m_Mute = false;
    if (!m_audioSource)
        m_audioSource = Object().AddComponent<KelAudioSource>();
}

void AudioPlayer::Play(const std::shared_ptr<KelResObjectAudio>& res, float vol, bool loop) {
    if (!m_Res || !res || m_Res->Name() != res->Name())
        CanPlay(res, vol, loop);
}

void AudioPlayer::CanPlay(const std::shared_ptr<KelResObjectAudio>& res, float vol, bool loop) {
    // Nothing to hear without a loaded clip; the channel keeps what it had.
    if (!res || !m_audioSource || !res->ResourceAudioClip)
        return;
    m_audioSource->clip = res->ResourceAudioClip;
    m_audioSource->loop = loop;
    m_audioSource->volume = vol;
    m_audioSource->Play();
    m_Res = res;
}

void AudioPlayer::SetVolume(float volume) {
    if (m_audioSource)
        m_audioSource->volume = volume;
}

bool AudioPlayer::IsPlay() const { return m_audioSource && m_audioSource->IsPlaying(); }

void AudioPlayer::Stop() {
    if (m_audioSource)
        m_audioSource->Stop();
    m_Res.reset();
}

void AudioPlayer::Pause() {
    m_Pause = true;
    if (m_audioSource)
        m_audioSource->Pause();
}

void AudioPlayer::Continue() {
    m_Pause = false;
    if (m_audioSource)
        m_audioSource->UnPause();
}

void AudioPlayer::Mute(bool bEnable) {
    m_Mute = bEnable;
    if (m_audioSource)
        m_audioSource->mute = bEnable;
}
