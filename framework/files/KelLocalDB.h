#pragma once

#include "framework/files/KelGenerations.h"
#include "framework/files/KelLocalDBChunk.h"

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

// A store of named masked integers and strings, saved as one image to a ring of four generation
// files (base + n + ".BIN") and loaded from the newest good one.
class KelLocalDB {
public:
    using IndexData = KelGenerations::IndexData;
    using ChunkList = std::vector<std::unique_ptr<KelLocalDBChunk>>;

    static constexpr int32_t _MAGIC_NO = 2022091100;

    // The format number is the same for every database; `magicNumber` is not used.
    KelLocalDB(std::string fileName, int32_t magicNumber);

    void Set(const std::string& name, const KelEIData& data);
    void SetS(const std::string& name, const KelESData& data);
    KelEIData* Get(const std::string& name);  // the stored value; null when absent
    KelESData* GetS(const std::string& name); // the stored value; null when absent
    void Clear() { m_ChunkList.clear(); }
    void Copy(const KelLocalDB& gs);
    bool IsExist() const;
    void CreateIndexData();
    std::array<IndexData, KelGenerations::Count> GetLastFileIdx();
    void Load();
    // Writes to the oldest generation that takes the image, never over the newest good one; false
    // when none did.
    bool Save(bool dataMake);
    void Init() {}
    const ChunkList& Chunks() const { return m_ChunkList; }

    // Decodes a whole generation file into `out`; false (and `out` untouched) when it is not one.
    static bool DecodeImage(std::span<const uint8_t> image, ChunkList& out);
    std::vector<uint8_t> MakeImage() const;

private:
    KelLocalDBChunk* Find(const std::string& name);
    template <class Value> void Put(const std::string& name, const Value& data);

    std::string _fileNameBase;
    int32_t _magicNo;
    ChunkList m_ChunkList;
    std::vector<uint8_t> m_data; // the image of the last save that built one
    std::string m_newestGood;    // the generation loaded or last written
    std::array<IndexData, KelGenerations::Count> _indexes;
};
