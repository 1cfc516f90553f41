/*
 * Turns a group and name into an audio resource through KelResource and hands it to AudioManager,
 * which owns the channels. The Play pair leaves a sound already on the channel alone, while the
 * CancelPlay pair restarts it. Muting works on two levels at once, the mixer and each channel.
 */
#include "framework/audio/KelAudio.h"

#include "framework/audio/AudioManager.h"
#include "framework/resource/KelResObjectAudio.h"
#include "framework/resource/KelResource.h"

void KelAudio::Play(uint32_t chn, const std::string& group, const std::string& name, float vol) {
    AudioManager::Play(chn, KelResource::GetAudioObject(group, name), vol, false);
}

void KelAudio::CancelPlay(uint32_t chn, const std::string& group, const std::string& name, float vol) {
    AudioManager::CanPlay(chn, KelResource::GetAudioObject(group, name), vol, false);
}

void KelAudio::PlayLoop(uint32_t chn, const std::string& group, const std::string& name, float vol) {
    // Looping is set only when the sound starts: if Play already put this sound on the channel,
    // the call leaves it unlooped.
    AudioManager::Play(chn, KelResource::GetAudioObject(group, name), vol, true);
}

void KelAudio::CancelPlayLoop(uint32_t chn, const std::string& group, const std::string& name, float vol) {
    AudioManager::CanPlay(chn, KelResource::GetAudioObject(group, name), vol, true);
}

void KelAudio::SetVolume(uint32_t chn, float volume) {
    AudioManager::SetVolume(chn, volume);
}
void KelAudio::Stop(uint32_t chn) {
    AudioManager::Stop(chn);
}
void KelAudio::Pause(uint32_t chn) {
    AudioManager::Pause(chn);
}
void KelAudio::Continue(uint32_t chn) {
    AudioManager::Continue(chn);
}
bool KelAudio::IsMuteOn() {
    // Reads the mixer level alone, not the mute flags of the channels.
    return AudioManager::IsMixerMuteOn();
}

void KelAudio::MuteOnAll() {
    AudioManager::MixerMuteOn();
    for (uint32_t c = 0; c < static_cast<uint32_t>(AudioManager::_MAX_CHN); ++c)
        AudioManager::MuteOn(c);
}

void KelAudio::MuteOffAll() {
    AudioManager::MixerMuteOff();
    // Clears every channel's mute flag, including one set singly through AudioManager::MuteOn.
    for (uint32_t c = 0; c < static_cast<uint32_t>(AudioManager::_MAX_CHN); ++c)
        AudioManager::MuteOff(c);
}
