#pragma once

#include "engine/core/Component.h"

#include <memory>

class KelAsset;

// The sound emitter of one channel: one clip at a time. It keeps the state the channel sets;
// the engine's audio output plays it once wired in.
class KelAudioSource : public eng::Component {
public:
    std::shared_ptr<const KelAsset> clip;
    bool loop = false;
    float volume = 1;
    bool mute = false;

    void Play() {
        playing = true;
        paused = false;
        ++starts;
    }
    void Stop() { playing = paused = false; }
    void Pause() { paused = playing; }
    void UnPause() { paused = false; }
    bool IsPlaying() const { return playing && !paused; }

    bool playing = false;
    bool paused = false;
    int starts = 0; // how many times a clip was started from its beginning
};
