#pragma once

#include "framework/files/KelEData.h"

// A masked 32-bit signed integer, four bytes most significant first.
class KelEIData : public KelEData {
public:
    static constexpr size_t PackedSize = 7; // key, 16-bit sum, four masked bytes

    KelEIData() : KelEData(Types::Int) {}
    explicit KelEIData(int32_t value) : KelEData(Types::Int) { Set(value); }
    // The packed 7-byte form; shorter data leaves the value empty.
    explicit KelEIData(std::span<const uint8_t> packed) : KelEData(Types::Int) { Set(packed); }

    using KelEData::Set;
    int32_t Get() const;
    void Set(int32_t value);
    void Set(std::span<const uint8_t> packed);

    void Add(const KelEIData& other) { SetWrapped(Wrap(Get()) + Wrap(other.Get())); }
    void Sub(const KelEIData& other) { SetWrapped(Wrap(Get()) - Wrap(other.Get())); }
    void Mul(const KelEIData& other) { SetWrapped(Wrap(Get()) * Wrap(other.Get())); }

    bool Ge(const KelEIData& other) const { return Get() >= other.Get(); }
    bool Gt(const KelEIData& other) const { return Get() > other.Get(); }
    bool Le(const KelEIData& other) const { return Get() <= other.Get(); }
    bool Lt(const KelEIData& other) const { return Get() < other.Get(); }
    bool Eq(const KelEIData& other) const { return Get() == other.Get(); }
    bool Tst() const { return Get() == 0; }
    bool IsZero() const { return Get() == 0; }

private:
    // Arithmetic in unsigned 32 bits wraps around like two's complement.
    static uint32_t Wrap(int32_t v) { return static_cast<uint32_t>(v); }
    void SetWrapped(uint32_t value) { Set(static_cast<int32_t>(value)); }
};
