#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Handle.h"

#include <memory>

class KelResObjectAudio;

// One numbered audio channel on its own persistent scene object, playing through the engine
// source beside it.
class AudioPlayer : public eng::Behaviour {
public:
    void OnCreate() override;
    void Init(int channelNo);

    // Starts `res` unless it is already this channel's resource (ended or not).
    void Play(const std::shared_ptr<KelResObjectAudio>& res, float vol, bool loop);
    // Starts `res` from its beginning, replacing what the channel plays.
    void CanPlay(const std::shared_ptr<KelResObjectAudio>& res, float vol, bool loop);
    void SetVolume(float volume);
    // Sets the source to the volume last asked for times the channel's gain (AudioManager).
    void ApplyGain();
    bool IsPlay() const;
    void Stop();
    void Pause();
    void Continue();
    void Mute(bool bEnable);

    int ChannelNo() const { return m_ChNo; }
    const std::shared_ptr<KelResObjectAudio>& Resource() const { return m_Res; }
    eng::AudioSource* Source() const { return m_audioSource.Get(); }
    bool IsPaused() const { return m_Pause; }
    bool IsMuted() const { return m_Mute; }

private:
    int m_ChNo = 0;
    eng::Handle<eng::AudioSource> m_audioSource;
    std::shared_ptr<KelResObjectAudio> m_Res;
    bool m_Pause = false;
    bool m_Mute = false;
    float m_Volume = 1; // as asked for, before the channel's gain
};
