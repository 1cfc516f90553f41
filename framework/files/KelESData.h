#pragma once

#include "framework/files/KelEData.h"

#include <string>
#include <string_view>

// A masked UTF-8 string: its bytes, no terminator, no length prefix.
class KelESData : public KelEData {
public:
    KelESData() : KelEData(Types::Str) {}
    explicit KelESData(std::string_view value) : KelEData(Types::Str) { Set(value); }

    using KelEData::Set;
    std::string Get() const;
    void Set(std::string_view value);

    bool Eq(const KelESData& other) const { return Get() == other.Get(); }
    bool Eq(std::string_view other) const { return Get() == other; }
};
