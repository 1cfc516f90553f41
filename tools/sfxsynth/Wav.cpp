/*
 * Builds a 16-bit PCM WAV image in memory, a 44-byte header followed by the samples, and writes
 * finished byte buffers to disk. The header fields and samples go out byte by byte, lowest first,
 * so the result is little-endian on whatever host runs it.
 */
#include "tools/sfxsynth/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace sfx {
namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v & 0xff));
    out.push_back(uint8_t((v >> 8) & 0xff));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back(uint8_t(tag[i]));
}

} // namespace

std::vector<uint8_t> EncodeWav(const Audio& audio, int sampleRate) {
    const std::vector<float>& samples = audio.samples;
    const uint32_t channels = uint32_t(audio.channels);
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // Counts what follows this field: the remaining 36 header bytes plus the samples. One mono
    // second at 44100 Hz has 88200 data bytes, so 88236 is stored.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16); // format chunk size
    Put16(out, 1);  // PCM
    Put16(out, channels);
    Put32(out, uint32_t(sampleRate));
    Put32(out, uint32_t(sampleRate) * 2 * channels); // bytes per second
    Put16(out, 2 * channels);                        // bytes per frame
    Put16(out, 16);                                  // bits per sample
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : samples) {
        // Clamping first bounds the result to -32767..32767, so the narrowing to 16 bits cannot
        // wrap a loud sample to the opposite sign.
        long v = std::lround(std::clamp(double(s), -1.0, 1.0) * 32767.0);
        Put16(out, uint32_t(int16_t(v)) & 0xffff);
    }
    return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) return false;
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing here lets a late failure such as a full disk reach the return value; the destructor
    // would swallow it.
    return bool(file.flush());
}

} // namespace sfx
