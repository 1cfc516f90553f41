#pragma once

#include "framework/files/KelGenerations.h"
#include "game/common/GMFileIChunk.h"

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace GM::Common {

// The game's save store: named masked integers kept in memory and written as one image to a ring
// of four generation files CK00SDT0.BIN .. CK00SDT3.BIN. Image: "KELH", format number, length,
// chunk count (big-endian 32-bit), then the chunks in list order. Every image also carries its
// sequence number as one more masked value under _SEQ_KEY: the newest generation is the good one with
// the highest number, whatever the file times say (files without one order by time alone).
class GMSysFile {
public:
    using IndexData = KelGenerations::IndexData;
    using ChunkList = std::vector<std::unique_ptr<GMFileIChunk>>;

    static constexpr int32_t _MAGICNO = 2019091700;
    static constexpr const char* _FNAME_BASE = "CK00SDT";
    static constexpr const char* _SEQ_KEY = "gseq"; // the image's sequence number, not a record

    static void Set(const std::string& name, const KelEIData& data);
    // The stored value itself (callers may change it and pass it back to Set); null when absent.
    static KelEIData* Get(const std::string& name);
    // Loads the newest good generation. A generation is passed over when it does not decode whole;
    // with the record rules on, also when it holds a name or value the game never writes, or lost a
    // record of the next older good generation or lowered one that only grows.
    static void Load();
    // Judge generations by the game's record rules as well as by the format (off: format only).
    static void UseRecordRules(bool on) { m_useRules = on; }
    // Writes to the oldest generation that takes the image (never over the newest good one);
    // false when none did. The first of a run of failed saves logs an error. Without `dataMake`
    // the records of the previous image are written again, under the next sequence number.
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
        enum class Status { Ok, BadMagic, BadLength, BadChunk, BadSum, BadCount, BadValue, TwiceNamed };
        Status status = Status::Ok;
        ChunkList chunks; // in file order, the sequence number's chunk among them
        int32_t badChunk = -1;
        size_t offset = 0;
        std::string badName;  // with BadSum, BadValue, TwiceNamed: the value's name
        int32_t sequence = 0; // 0 when the image has none (an older program wrote it)
    };
    // Decodes a whole generation file; never reads outside `image`. Its chunk count must match its
    // chunks, and every value must be a well-formed masked integer (type, size, key).
    static Decoded DecodeImage(std::span<const uint8_t> image);
    static std::vector<uint8_t> MakeImage(const ChunkList& chunks);
    // Why a decoded generation breaks the record rules, or empty when it keeps them.
    static std::string RuleProblem(const Decoded& decoded);
    // What `newer` lost of `older` (a record missing, one that only grows lower, a history slot
    // changed that no game in between wrote), or empty.
    static std::string Regression(const Decoded& newer, const Decoded& older);

    // One generation as the load judges it.
    struct Judged {
        IndexData slot;
        Decoded decoded;
        std::string problem; // why it is passed over; empty for a good one
    };
    // The existing generations, oldest first by sequence number and then time, each judged.
    static std::vector<Judged> JudgeGenerations();
    // The position in `judged` of the generation a load takes: the newest good one, -1 for none.
    static int NewestGood(const std::vector<Judged>& judged);

private:
    static ChunkList m_ChunkList;
    static std::vector<uint8_t> m_data;        // the image of the last save that built one
    static std::string m_newestGood;           // the generation loaded or last written; no save replaces it
    static std::vector<std::string> m_damaged; // generations the load passed over: replaced first
    static bool m_cannotSave;
    static bool m_useRules;
    static int32_t m_sequence;   // the highest sequence number seen in the folder or written
    static bool m_sequenceKnown; // whether the folder was read for it
    static std::map<std::string, int32_t> m_slotSequence; // each generation's number, as last read or written

    static void ReadSequences();
    static std::array<IndexData, KelGenerations::Count> WriteOrder();
    static std::vector<uint8_t> WithSequence(const std::vector<uint8_t>& image, int32_t sequence);
};

} // namespace GM::Common
