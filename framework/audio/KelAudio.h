#pragma once

#include <cstdint>
#include <string>

// The front the game plays sound through: sounds by registry group and key, on channels 0..7.
class KelAudio {
public:
    // Starts the sound unless the channel's resource has the same path already.
    static void Play(uint32_t chn, const std::string& group, const std::string& name, float vol);
    // Starts the sound from its beginning, replacing what the channel plays.
    static void CancelPlay(uint32_t chn, const std::string& group, const std::string& name, float vol);
    static void PlayLoop(uint32_t chn, const std::string& group, const std::string& name, float vol);
    static void CancelPlayLoop(uint32_t chn, const std::string& group, const std::string& name, float vol);
    static void SetVolume(uint32_t chn, float volume);
    static void Stop(uint32_t chn);
    static void Pause(uint32_t chn);
    static void Continue(uint32_t chn);
    static bool IsMuteOn();
    static void MuteOnAll();
    static void MuteOffAll();
};
