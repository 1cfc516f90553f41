// Renders a parsed recipe to samples in -1..1.
#pragma once

#include "tools/sfxsynth/Recipe.h"

#include <cstddef>
#include <vector>

namespace sfx {

constexpr int kSampleRate = 44100;

// Rendered sound: `channels` interleaved channels (1 or 2) at kSampleRate.
struct Audio {
    int channels = 1;
    std::vector<float> samples;

    size_t Frames() const { return samples.size() / size_t(channels); }
};

Audio Render(const Recipe& recipe);

} // namespace sfx
