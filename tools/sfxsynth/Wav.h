// 16-bit mono PCM WAV encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sfx {

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

} // namespace sfx
