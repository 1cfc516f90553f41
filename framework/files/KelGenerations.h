#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// A ring of four generation files base + n + ".BIN" in the save folder. Every image goes to the
// oldest one, so the newer ones survive a failed or interrupted write.
class KelGenerations {
public:
    static constexpr int Count = 4;

    struct IndexData {
        int idx = 0;          // the generation number
        int64_t td = 0;       // last write time in ticks; 0 when the file does not exist
        std::string FileName; // base + idx + ".BIN"
    };

    enum class Result { Ok, OpenFailed, ReadFailed, WriteFailed };

    static std::string FileName(const std::string& base, int idx);
    // The four generations by last write time, oldest first; equal times keep the lower number first.
    static std::array<IndexData, Count> Order(const std::string& base);
    static Result ReadWhole(const std::string& fileName, std::vector<uint8_t>& out);
    // Writes the image to the file, then makes it the newest generation even when the clock has not
    // moved on since the previous write (file times are coarser than a burst of saves).
    static Result WriteImage(const std::string& base, const std::string& fileName,
                             std::span<const uint8_t> image);
};
