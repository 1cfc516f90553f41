// Renders a parsed recipe to mono samples in -1..1.
#pragma once

#include "tools/sfxsynth/Recipe.h"

#include <vector>

namespace sfx {

constexpr int kSampleRate = 44100;

std::vector<float> Render(const Recipe& recipe);

} // namespace sfx
