#pragma once

#include "framework/files/KelEIData.h"

#include <span>
#include <string>
#include <vector>

namespace GM::Common {

// One named value of the save store, with its encoded form as the file holds it:
// "KELD", chunk length, value offset (12 + name length), the name, the value's stored form.
class GMFileIChunk {
public:
    static constexpr int32_t _ID = 0x4B454C44; // "KELD"
    static constexpr size_t HeaderSize = 12;

    void Set(const std::string& name, const KelEIData& data);
    // Decodes the chunk at `idx`; its length, or 0 when it is not a whole, well-framed chunk.
    int32_t SetArray(std::span<const uint8_t> bytes, size_t idx);
    void Copy(const GMFileIChunk& chk);

    const std::string& GetName() const { return m_Name; }
    KelEIData& Get() { return m_X; }
    int32_t GetDataSize() const { return m_DataSize; }
    const std::vector<uint8_t>& GetArray() const { return m_Data; }
    // Whether the value's own sum matched when it was decoded (the store does not insist on it).
    bool SumOk() const { return m_SumOk; }

private:
    KelEIData m_X;
    std::string m_Name;
    std::vector<uint8_t> m_Data;
    int32_t m_DataSize = 0;
    bool m_SumOk = true;
};

} // namespace GM::Common
