/*
 * Runs a fixed pool of eight audio channels and the mute of the master mixer, all in static state.
 * Initialize has to come first: it takes the mixer, reads its volume and has Init create one
 * AudioPlayer per channel. After that a channel call goes through GetPlayer, which turns a bad
 * number or a vanished player into null, and on to the player. Gains are kept here rather than in
 * the players, which ask for them through ChannelGain whenever they set a volume.
 */
#include "framework/audio/AudioManager.h"

#include <algorithm>

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "framework/resource/KelResObjectAudio.h"

eng::AudioMixer* AudioManager::_audioMixer = nullptr;
float AudioManager::_masterVolume = 0;
std::array<eng::Handle<AudioPlayer>, AudioManager::_MAX_CHN> AudioManager::m_AudioPlayers;
// Filled with ones because a plain array would start at zero, and a zero gain multiplies every
// volume down to silence.
std::array<float, AudioManager::_MAX_CHN> AudioManager::s_gains = [] {
    std::array<float, _MAX_CHN> ones;
    ones.fill(1);
    return ones;
}();

void AudioManager::Initialize(const std::string& mixer) {
    // Both branches give an AudioMixer pointer, so this picks the other overload and does not call
    // itself.
    Initialize(mixer.empty() ? nullptr : eng::AudioMixer::Main());
}

void AudioManager::Initialize(eng::AudioMixer* mixer) {
    _audioMixer = mixer;
    _masterVolume = 0;
    // MixerMuteOff writes this value back until MixerMuteOn saves a newer one.
    if (_audioMixer) _audioMixer->GetFloat(_MASTER_VOLUME, _masterVolume);
    Init();
}

void AudioManager::ResetClassState() {
    _audioMixer = nullptr;
    _masterVolume = 0;
    for (auto& player : m_AudioPlayers)
        player.Reset();
    s_gains.fill(1);
}

void AudioManager::Init() {
    // Each call creates eight new objects, "AudioPlayer(0)" to "AudioPlayer(7)", and points the
    // handles at them.
    for (int n = 0; n < _MAX_CHN; ++n) {
        eng::SceneObject* o = eng::Engine::Get().CreateObject("AudioPlayer(" + std::to_string(n) + ")");
        AudioPlayer* p = o->AddComponent<AudioPlayer>();
        p->Init(n);
        m_AudioPlayers[n] = p->GetHandle<AudioPlayer>();
    }
}

AudioPlayer* AudioManager::GetPlayer(uint32_t chn) {
    // The unsigned comparison also rejects a negative number passed in: -1 arrives as 4294967295
    // and gives null.
    return chn < static_cast<uint32_t>(_MAX_CHN) ? m_AudioPlayers[chn].Get() : nullptr;
}

void AudioManager::Play(uint32_t chn, const std::shared_ptr<KelResObjectAudio>& audioObj, float vol,
                        bool loop) {
    if (AudioPlayer* p = GetPlayer(chn)) p->Play(audioObj, vol, loop);
}

void AudioManager::CanPlay(uint32_t chn, const std::shared_ptr<KelResObjectAudio>& audioObj, float vol,
                           bool loop) {
    if (AudioPlayer* p = GetPlayer(chn)) p->CanPlay(audioObj, vol, loop);
}

void AudioManager::SetChannelGain(uint32_t chn, float gain) {
    if (chn >= _MAX_CHN) return;
    // Stored before ApplyGain, which reads it back through ChannelGain. The value stays even when
    // the channel has no player. A gain of 1.5 is kept as 1, and -0.2 as 0.
    s_gains[chn] = std::clamp(gain, 0.0f, 1.0f);
    if (AudioPlayer* p = GetPlayer(chn)) p->ApplyGain();
}

float AudioManager::ChannelGain(uint32_t chn) {
    // An unknown channel reports 1, the factor that leaves a volume unchanged.
    return chn < _MAX_CHN ? s_gains[chn] : 1.0f;
}

void AudioManager::SetVolume(uint32_t chn, float volume) {
    if (AudioPlayer* p = GetPlayer(chn)) p->SetVolume(volume);
}

bool AudioManager::IsPlay(uint32_t chn) {
    AudioPlayer* p = GetPlayer(chn);
    return p && p->IsPlay();
}

void AudioManager::Stop(uint32_t chn) {
    if (AudioPlayer* p = GetPlayer(chn)) p->Stop();
}

void AudioManager::Pause(uint32_t chn) {
    if (AudioPlayer* p = GetPlayer(chn)) p->Pause();
}

void AudioManager::Continue(uint32_t chn) {
    if (AudioPlayer* p = GetPlayer(chn)) p->Continue();
}

void AudioManager::MuteOn(uint32_t chn) {
    if (AudioPlayer* p = GetPlayer(chn)) p->Mute(true);
}

void AudioManager::MuteOff(uint32_t chn) {
    if (AudioPlayer* p = GetPlayer(chn)) p->Mute(false);
}

bool AudioManager::IsMixerMuteOn() {
    if (!_audioMixer) return false;
    float v = 0;
    _audioMixer->GetFloat(_MASTER_VOLUME, v);
    return v <= kSilence;
}

void AudioManager::MixerMuteOn() {
    if (!_audioMixer) return;
    float v = 0;
    _audioMixer->GetFloat(_MASTER_VOLUME, v);
    if (v <= kSilence) return; // already muted: keep the volume saved before
    // Must be saved before the mixer is overwritten, since this is the only copy MixerMuteOff can
    // restore.
    _masterVolume = v;
    _audioMixer->SetFloat(_MASTER_VOLUME, kSilence);
}

void AudioManager::MixerMuteOff() {
    if (_audioMixer) _audioMixer->SetFloat(_MASTER_VOLUME, _masterVolume);
}

ENG_REGISTER_CLASS_STATE(AudioManager, &AudioManager::ResetClassState);
