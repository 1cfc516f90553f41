#pragma once

#include "framework/files/KelGenerations.h"
#include "game/common/GMFileIChunk.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace GM::Common {

// The game's save store: named masked integers kept in memory and written as one image to a ring
// of four generation files CK00SDT0.BIN .. CK00SDT3.BIN. Image: "KELH", format number, length,
// chunk count (big-endian 32-bit), then the chunks in list order.
class GMSysFile {
public:
    using IndexData = KelGenerations::IndexData;
    using ChunkList = std::vector<std::unique_ptr<GMFileIChunk>>;

    static constexpr int32_t _MAGICNO = 2019091700;
    static constexpr const char* _FNAME_BASE = "CK00SDT";

    static void Set(const std::string& name, const KelEIData& data);
    // The stored value itself (callers may change it and pass it back to Set); null when absent.
    static KelEIData* Get(const std::string& name);
    static void Load();
    // Writes to the oldest generation that takes the image (never over the newest good one);
    // false when none did. The first of a run of failed saves logs an error.
    static bool Save(bool dataMake);
    // Whether the last save found no generation it could write (for the player's notice).
    static bool CannotSave() { return m_cannotSave; }
    static std::array<IndexData, KelGenerations::Count> GetLastFileIdx();
    static std::string GetBaseFaileName() { return _FNAME_BASE; }
    void Init() {}
    // Back to the state at start-up: no chunks, no image, not busy (tests, a restart).
    static void Initialize();
    static const ChunkList& Chunks() { return m_ChunkList; }

    // Why an image does not decode; `offset` is where the first bad chunk starts.
    struct Decoded {
        enum class Status { Ok, BadMagic, BadLength, BadChunk, BadSum } status = Status::Ok;
        ChunkList chunks;
        int32_t badChunk = -1;
        size_t offset = 0;
        std::string badName; // with BadSum: the name of the value whose sum does not match
    };
    // Decodes a whole generation file; never reads outside `image`.
    static Decoded DecodeImage(std::span<const uint8_t> image);
    static std::vector<uint8_t> MakeImage(const ChunkList& chunks);

private:
    static ChunkList m_ChunkList;
    static std::vector<uint8_t> m_data;        // the image of the last save that built one
    static std::string m_newestGood;           // the generation loaded or last written; no save replaces it
    static std::vector<std::string> m_damaged; // generations the load passed over: replaced first
    static bool m_cannotSave;
};

} // namespace GM::Common
