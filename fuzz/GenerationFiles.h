#pragma once
// For the file-level targets: turns one fuzz input into four generation files with their write
// times in a save folder of this process's own (in memory when the system has such a folder, so
// the syncs of every save cost nothing).
#include "framework/files/KelFile.h"
#include "framework/files/KelGenerations.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fuzzfiles {

inline const std::string& Folder() {
    static const std::string folder = [] {
        std::filesystem::path root = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
        std::filesystem::path dir = root / ("cookie-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        return dir.string();
    }();
    return folder;
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Input: four lengths (16-bit), four write times (one byte each, a few seconds apart at most, so
// ties happen), a byte whose bits say which generations exist, then the files' bytes back to back.
// Returns the four images as written (empty for a missing file).
inline std::array<std::vector<uint8_t>, KelGenerations::Count>
WriteGenerations(const std::string& base, const uint8_t* data, size_t size) {
    std::array<std::vector<uint8_t>, KelGenerations::Count> images;
    std::filesystem::remove_all(Folder());
    std::filesystem::create_directories(Folder());
    KelFile::SetSaveFolder(Folder());
    constexpr size_t head = 4 * 2 + 4 + 1;
    if (size < head) return images;
    size_t pos = head;
    for (int g = 0; g < KelGenerations::Count; ++g) {
        size_t want = static_cast<size_t>(data[2 * g] | (data[2 * g + 1] << 8));
        size_t n = std::min(want, size - pos);
        if (!(data[12] & (1 << g))) continue;
        images[g].assign(data + pos, data + pos + n);
        pos += n;
        std::string path = KelFile::FullPath(Folder(), KelGenerations::FileName(base, g));
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(images[g].data()),
                   static_cast<std::streamsize>(images[g].size()));
        auto when = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1) +
                    std::chrono::milliseconds(10 * data[8 + g]);
        std::error_code ec;
        std::filesystem::last_write_time(path, when, ec);
    }
    return images;
}

// The bytes of every generation file now (empty for a missing one).
inline std::array<std::vector<uint8_t>, KelGenerations::Count> ReadGenerations(const std::string& base) {
    std::array<std::vector<uint8_t>, KelGenerations::Count> images;
    for (int g = 0; g < KelGenerations::Count; ++g)
        images[g] = ReadFile(KelFile::FullPath(Folder(), KelGenerations::FileName(base, g)));
    return images;
}

} // namespace fuzzfiles
