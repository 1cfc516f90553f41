#pragma once

#include "framework/files/KelEIData.h"
#include "framework/files/KelESData.h"

#include <span>
#include <string>
#include <vector>

// One named value of a local database, with its encoded form: "KELD", value type, chunk length,
// value offset (16 + name length), the name, the value's stored form.
class KelLocalDBChunk {
public:
    static constexpr int32_t _ID = 0x4B454C44; // "KELD"
    static constexpr size_t HeaderSize = 16;

    void Set(const std::string& name, const KelEIData& data);
    void Set(const std::string& name, const KelESData& data);
    // Decodes the chunk at `idx`; its length, or 0 when it is not a whole, well-framed chunk.
    int32_t SetArray(std::span<const uint8_t> bArray, size_t idx);
    // Takes only the other chunk's encoded bytes: written again by a save, found by no name.
    void Copy(const KelLocalDBChunk& chk);

    KelEIData& Get() { return _eiData; }
    KelESData& GetS() { return _esData; }
    const std::string& GetName() const { return m_Name; }
    int32_t GetDataSize() const { return m_DataSize; }
    const std::vector<uint8_t>& GetArray() const { return m_Data; }

private:
    void Encode(const std::string& name, const KelEData& data);

    KelEIData _eiData; // empty when the chunk holds a string
    KelESData _esData; // empty when the chunk holds an integer
    std::string m_Name;
    std::vector<uint8_t> m_Data;
    int32_t m_DataSize = 0;
};
