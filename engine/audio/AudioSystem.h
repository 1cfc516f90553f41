#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/core/System.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class AudioClip;
class AudioSource;

// Sound output over SDL2_mixer: opens the device on first use (headless runs get SDL's dummy
// driver), hands each playing source a mixer channel of its own, keeps the loaded clips and the
// mixer. Without a device everything still works, silently, after one warning.
class AudioSystem : public System {
public:
    static constexpr int kChannels = 8; // allocated at open; more are added when sources need them
    // Clips at least this long are streamed rather than decoded whole at load.
    static constexpr float kStreamSeconds = 8.0f;

    AudioSystem();
    ~AudioSystem() override;

    void OnAfterBehaviours(float dt) override;
    void OnReset() override;
    // Everything that plays holds while the program is in the background, then goes on.
    void OnAppPause(bool paused) override;

    // Opens the device if not yet tried; true when sound can be heard.
    bool Open();
    bool IsOpen() const { return m_open; }
    AudioMixer& Mixer() { return m_mixer; }

    std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    // Plays a clip once on a channel of its own (timeline sound tracks).
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volume);

    // --- used by AudioSource
    int AcquireChannel();
    void ReleaseChannel(int channel);
    // The one music stream: a streamed clip plays there, taken over by the last source to play one.
    void PlayStream(AudioSource& source, AudioClip& clip, bool loop);
    bool OwnsStream(const AudioSource& source) const { return m_streamOwner == &source; }
    void ReleaseStream(const AudioSource& source);
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void RefreshVolumes();

    // --- inspection (tests): the volume 0..128 set on a mixer channel, and whether it plays `clip`
    int ChannelVolume(int channel) const;
    bool ChannelPlays(int channel, const AudioClip& clip) const;
    bool ChannelPaused(int channel) const;
    // The streamed clip the music stream plays now, or null.
    const AudioClip* StreamPlaying() const;

private:
    bool m_tried = false;
    bool m_open = false;
    int m_allocated = 0;
    std::vector<bool> m_taken;
    std::vector<int> m_heldForPause; // channels that were playing when the program was paused
    std::vector<AudioSource*> m_sources;
    AudioSource* m_streamOwner = nullptr;
    const AudioClip* m_streamClip = nullptr;
    bool m_streamHeldForPause = false;
    std::map<std::string, std::shared_ptr<AudioClip>> m_clips;
    AudioMixer m_mixer;
};

} // namespace eng
