#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// A value held masked in memory: each byte rotated by a per-value key, with the sum of the masked
// bytes beside them. Every assignment re-masks with a fresh key.
class KelEData {
public:
    enum class Types : int32_t { Int = 0, Str = 1 };

    static constexpr size_t HeaderSize = 16; // type, key, sum, size in the stored form

    // Takes bytes that are already masked, as they are; only what `data` holds is copied.
    void Set(std::span<const uint8_t> data, size_t idx, size_t size, int32_t key, int32_t sum);
    // Masks `size` plain bytes from `data[idx]` with `key`; only what `data` holds is taken.
    void SetEncData(std::span<const uint8_t> data, size_t idx, size_t size, int32_t key);
    void Copy(const KelEData* other);

    // The stored form: type, key, sum, size (big-endian 32-bit), then the masked bytes.
    std::vector<uint8_t> GetArray() const;
    // Loads the stored form; false when the sum does not match (the value is kept) or the form
    // is cut short or its size field is impossible (the value is left as it was).
    bool SetArray(std::span<const uint8_t> data);
    // Whether `data` starts with a whole stored form: a header and as many bytes as it announces.
    static bool FramesStoredForm(std::span<const uint8_t> data);

    Types EDataType() const { return m_Type; }
    int32_t Key() const { return m_D; }
    int32_t Sum() const { return m_S; }
    int32_t Size() const { return m_Z; }
    const std::vector<uint8_t>& Bytes() const { return m_A; }

    static void SetByteArrayInt(int32_t value, std::span<uint8_t> array, size_t idx);
    static int32_t GetByteArrayInt(std::span<const uint8_t> array, size_t idx); // 0 past the end
    static uint8_t RotationR(uint8_t n, int32_t rot);
    static uint8_t RotationL(uint8_t n, int32_t rot);

    // Random keys: the source yields uniform numbers in [0, 1]. Replaceable so that tests and the
    // table compiler are reproducible and the engine's random source can take over.
    static int32_t FreshKey();
    static void SetRandomSource(std::function<float()> source);
    static void SeedRandom(uint32_t seed); // back to the built-in generator, seeded

protected:
    explicit KelEData(Types type) : m_Type(type) {}
    std::vector<uint8_t> Unmasked() const;

    std::vector<uint8_t> m_A; // the masked bytes
    int32_t m_D = 0;          // key: the rotation of the first byte
    int32_t m_S = 0;          // sum of the masked bytes, each as 0..255
    int32_t m_Z = 0;          // number of bytes in m_A
    Types m_Type;
};
