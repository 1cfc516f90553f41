/*
 * Stores an integer as four masked bytes and rebuilds it on reading, with an empty value reading
 * as 0.
 */
#include "framework/files/KelEIData.h"

int32_t KelEIData::Get() const {
    if (m_Z <= 0) return 0;
    uint32_t result = 0;
    for (uint8_t b : Unmasked())
        result = (result << 8) | b;
    return static_cast<int32_t>(result);
}

void KelEIData::Set(int32_t value) {
    uint8_t plain[4];
    SetByteArrayInt(value, plain, 0);
    SetEncData(plain, 0, 4, FreshKey());
    m_Type = Types::Int;
}

void KelEIData::Set(std::span<const uint8_t> packed) {
    if (packed.size() < PackedSize) return;
    // The sum is big-endian: bytes 1 and 2 mean 258. Four bytes add up to at most 1020, so 16 bits
    // suffice.
    int32_t sum = (packed[1] << 8) | packed[2];
    KelEData::Set(packed, 3, 4, packed[0], sum);
}
