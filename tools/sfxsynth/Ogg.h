// Ogg Vorbis encoding and the decoding the measurements need.
#pragma once

#include "tools/sfxsynth/Synth.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sfx {

struct OggSettings {
    int bitrate = 0;                                       // nominal kbit/s; 0 = quality-based
    double quality = 0.7;                                  // -0.1 .. 1 when no bitrate is set
    std::vector<std::pair<std::string, std::string>> tags; // comment fields, e.g. ("ROLE", "music")
};

// Encodes `audio` (kSampleRate) into `out`; false when the encoder refuses the settings.
bool EncodeOgg(const Audio& audio, const OggSettings& settings, std::vector<uint8_t>& out);

// Decodes a whole Ogg Vorbis file; fills the comment fields into `tags`. False when unreadable.
bool DecodeOgg(const std::string& path, Audio& audio, int& sampleRate,
               std::vector<std::pair<std::string, std::string>>& tags);

} // namespace sfx
