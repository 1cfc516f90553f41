#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// A ring of four generation files base + n + ".BIN" in the save folder. Every image goes to the
// oldest one that takes it, never over the newest good one, and replaces a file only whole, so
// the newer ones survive a failed or interrupted write.
class KelGenerations {
public:
    static constexpr int Count = 4;

    struct IndexData {
        int idx = 0;          // the generation number
        int64_t td = 0;       // last write time in ticks; 0 when the file does not exist
        std::string FileName; // base + idx + ".BIN"
        bool exists = false;  // a file dated 1970 has time 0 too
    };

    enum class Result { Ok, OpenFailed, ReadFailed, WriteFailed };
    enum class Header { Ok, BadMagic, BadLength };

    // An image: "KELH", the format number, the image length, the chunk count (big-endian 32-bit),
    // then the chunks' encoded bytes back to back.
    static constexpr size_t HeaderSize = 16;
    static std::vector<uint8_t> MakeImage(int32_t magic, const std::vector<std::span<const uint8_t>>& chunks);
    // The format number and the length must match; "KELH" is written but not checked.
    static Header CheckHeader(std::span<const uint8_t> image, int32_t magic);

    static std::string FileName(const std::string& base, int idx);
    // The four generations by last write time, oldest first; missing files first of all, equal times
    // keep the lower number first.
    static std::array<IndexData, Count> Order(const std::string& base);
    static Result ReadWhole(const std::string& fileName, std::vector<uint8_t>& out);
    // Writes the image to the file, then dates it after the other generations even when the clock has
    // not moved on since the previous write (file times are coarser than a burst of saves). A time
    // ahead of the clock is not followed: a file touched into the future would drag every save there.
    static Result WriteImage(const std::string& base, const std::string& fileName,
                             std::span<const uint8_t> image);
    // Writes the image to the oldest generation that takes it, trying the next oldest after a
    // failure but never `keep` (the newest good generation; when empty, the newest existing file).
    // The generations in `damaged` are tried first: they hold nothing worth keeping.
    // `failed` hears of every generation that refused. The name written, or empty when none took it.
    static std::string WriteOldest(const std::string& base, std::span<const uint8_t> image,
                                   const std::string& keep, const std::vector<std::string>& damaged,
                                   const std::function<void(const std::string&, Result)>& failed);
    // The same with the caller's order of the generations, oldest first.
    static std::string WriteOldest(const std::string& base, std::span<const uint8_t> image,
                                   std::array<IndexData, Count> order, const std::string& keep,
                                   const std::vector<std::string>& damaged,
                                   const std::function<void(const std::string&, Result)>& failed);
};
