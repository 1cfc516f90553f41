/*
 * Converts between text and masked bytes; each Set draws a new key, so equal strings may be held
 * as different bytes.
 */
#include "framework/files/KelESData.h"

std::string KelESData::Get() const {
    std::vector<uint8_t> plain = Unmasked();
    return std::string(plain.begin(), plain.end());
}

void KelESData::Set(std::string_view value) {
    auto bytes = std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size());
    SetEncData(bytes, 0, bytes.size(), FreshKey());
    m_Type = Types::Str;
}
