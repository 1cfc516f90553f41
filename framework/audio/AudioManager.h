#pragma once

#include "engine/audio/AudioMixer.h"
#include "framework/audio/AudioPlayer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class KelResObjectAudio;

// The pool of 8 audio channels and the mixer mute. Channel numbers of 8 and above are ignored.
class AudioManager {
public:
    static constexpr const char* _MASTER_VOLUME = "MasterVolume";
    static constexpr int _MAX_CHN = 8;
    static constexpr float kSilence = eng::AudioMixer::kSilence;

    // `mixer` names the mixer ("" : none); any name means the engine's mixer, the only one.
    static void Initialize(const std::string& mixer);
    // Reads the mixer's master volume (null: no mixer), then makes the channels.
    static void Initialize(eng::AudioMixer* mixer);
    static void Init();
    // Forgets the mixer and the channels' players (tests).
    static void ResetClassState();
    static int MaxChannel() { return _MAX_CHN; }
    static AudioPlayer* GetPlayer(uint32_t chn);
    static eng::AudioMixer* Mixer() { return _audioMixer; }

    static void Play(uint32_t chn, const std::shared_ptr<KelResObjectAudio>& audioObj, float vol, bool loop);
    static void CanPlay(uint32_t chn, const std::shared_ptr<KelResObjectAudio>& audioObj, float vol,
                        bool loop);
    static void SetVolume(uint32_t chn, float volume);
    // A channel's share of every volume it is given, 0 to 1 (the player's music or effects level);
    // it applies at once to what the channel plays.
    static void SetChannelGain(uint32_t chn, float gain);
    static float ChannelGain(uint32_t chn);
    static bool IsPlay(uint32_t chn);
    static void Stop(uint32_t chn);
    static void Pause(uint32_t chn);
    static void Continue(uint32_t chn);
    static void MuteOn(uint32_t chn);
    static void MuteOff(uint32_t chn);
    static bool IsMixerMuteOn();
    static void MixerMuteOn();
    static void MixerMuteOff();

private:
    static eng::AudioMixer* _audioMixer; // owned by the engine's audio system
    static float _masterVolume;
    static std::array<eng::Handle<AudioPlayer>, _MAX_CHN> m_AudioPlayers;
    static std::array<float, _MAX_CHN> s_gains;
};
