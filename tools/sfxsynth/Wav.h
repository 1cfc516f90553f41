// 16-bit PCM WAV encoding.
#pragma once

#include "tools/sfxsynth/Synth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

std::vector<uint8_t> EncodeWav(const Audio& audio, int sampleRate);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace sfx
