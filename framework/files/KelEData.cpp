/*
 * Masks bytes by rotating them with a stepping key, unmasks them, and converts the result to and
 * from a stored form with a header. SetEncData masks and Unmasked reverses it, and both walk the
 * same key sequence from m_D. Fresh keys come from a replaceable random source shared by the whole
 * process. The sum is taken over masked bytes, so SetArray can check loaded data without unmasking
 * it.
 */
#include "framework/files/KelEData.h"

#include "engine/core/ClassState.h"

#include <algorithm>
#include <random>

namespace {

// Created on first use, so it is ready even when another file's static initialiser asks for a key.
std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

float BuiltInSource() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
}

std::function<float()>& Source() {
    static std::function<float()> source = BuiltInSource;
    return source;
}

// The rotation of each following byte steps by one, kept within a byte.
int32_t NextKey(int32_t key) {
    // The wrap from 255 to 0 keeps the rotation in step, because 256 is a multiple of 8.
    return static_cast<int32_t>((static_cast<uint32_t>(key) + 1u) & 255u);
}

size_t Available(std::span<const uint8_t> data, size_t idx, size_t size) {
    // An index at or past the end yields 0 before the subtraction could wrap.
    return idx >= data.size() ? 0 : std::min(size, data.size() - idx);
}

int32_t SumOf(const std::vector<uint8_t>& bytes) {
    uint32_t sum = 0;
    for (uint8_t b : bytes)
        sum += b;
    return static_cast<int32_t>(sum);
}

} // namespace

int32_t KelEData::FreshKey() {
    // The clamp holds a replaced source to the expected range. The cast then truncates: 0.5 gives
    // 15, and 1.0 gives the highest key, 31.
    float r = std::clamp(Source()(), 0.0f, 1.0f);
    return static_cast<int32_t>(r * 31.0f);
}

void KelEData::SetRandomSource(std::function<float()> source) {
    Source() = source ? std::move(source) : std::function<float()>(BuiltInSource);
}

void KelEData::SeedRandom(uint32_t seed) {
    Generator().seed(seed);
    // The source is reset too, since a replaced one would not draw from the generator seeded here.
    Source() = BuiltInSource;
}

uint8_t KelEData::RotationR(uint8_t n, int32_t rot) {
    if (rot < 1) return n;
    int r = rot % 8;
    // For r = 0 the second shift becomes 0 instead of 8, so both halves equal n. For n = 0x01 and
    // r = 1 the halves are 0x00 and 0x80, giving 0x80; RotationL by 1 restores 0x01.
    return static_cast<uint8_t>((n >> r) | (n << ((8 - r) % 8)));
}

uint8_t KelEData::RotationL(uint8_t n, int32_t rot) {
    if (rot < 1) return n;
    int r = rot % 8;
    return static_cast<uint8_t>((n << r) | (n >> ((8 - r) % 8)));
}

void KelEData::SetByteArrayInt(int32_t value, std::span<uint8_t> array, size_t idx) {
    if (idx > array.size() || array.size() - idx < 4) return;
    uint32_t v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        array[idx + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

int32_t KelEData::GetByteArrayInt(std::span<const uint8_t> array, size_t idx) {
    if (idx > array.size() || array.size() - idx < 4) return 0;
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i)
        v = (v << 8) | array[idx + i];
    return static_cast<int32_t>(v);
}

// The key and sum are stored unchecked. The input must not point into m_A, which is overwritten
// here.
void KelEData::Set(std::span<const uint8_t> data, size_t idx, size_t size, int32_t key, int32_t sum) {
    size_t n = Available(data, idx, size);
    // The offset is clamped before any iterator is formed: one past the end is the furthest allowed.
    std::span<const uint8_t> taken = data.subspan(std::min(idx, data.size()), n);
    m_A.assign(taken.begin(), taken.end());
    m_Z = static_cast<int32_t>(n);
    m_D = key;
    m_S = sum;
}

void KelEData::SetEncData(std::span<const uint8_t> data, size_t idx, size_t size, int32_t key) {
    size_t n = Available(data, idx, size);
    // The input must not view m_A itself, because this resize happens before the bytes are read.
    m_A.resize(n);
    m_Z = static_cast<int32_t>(n);
    m_D = key;
    int32_t k = key;
    for (size_t i = 0; i < n; ++i) {
        // With key 7 the first three bytes rotate by 7, 0 and 1 places, as keys 7, 8 and 9 are
        // taken modulo 8.
        m_A[i] = RotationR(data[idx + i], k);
        k = NextKey(k);
    }
    m_S = SumOf(m_A);
}

std::vector<uint8_t> KelEData::Unmasked() const {
    std::vector<uint8_t> plain(m_A.size());
    int32_t k = m_D;
    for (size_t i = 0; i < m_A.size(); ++i) {
        plain[i] = RotationL(m_A[i], k);
        k = NextKey(k);
    }
    return plain;
}

void KelEData::Copy(const KelEData* other) {
    if (!other || other == this) return;
    m_D = other->m_D;
    m_S = other->m_S;
    m_Z = other->m_Z;
    m_Type = other->m_Type;
    m_A = other->m_A;
}

std::vector<uint8_t> KelEData::GetArray() const {
    std::vector<uint8_t> out(HeaderSize + m_A.size());
    SetByteArrayInt(static_cast<int32_t>(m_Type), out, 0);
    SetByteArrayInt(m_D, out, 4);
    SetByteArrayInt(m_S, out, 8);
    SetByteArrayInt(static_cast<int32_t>(m_A.size()), out, 12);
    std::copy(m_A.begin(), m_A.end(), out.begin() + HeaderSize);
    return out;
}

bool KelEData::FramesStoredForm(std::span<const uint8_t> data) {
    if (data.size() < HeaderSize) return false;
    int32_t size = GetByteArrayInt(data, 12);
    // A negative size is ruled out before the cast would turn it into a huge one. Bytes beyond the
    // announced size are allowed.
    return size >= 0 && static_cast<size_t>(size) <= data.size() - HeaderSize;
}

bool KelEData::SetArray(std::span<const uint8_t> data) {
    if (!FramesStoredForm(data)) return false;
    int32_t size = GetByteArrayInt(data, 12);
    m_Type = static_cast<Types>(GetByteArrayInt(data, 0));
    Set(data, HeaderSize, static_cast<size_t>(size), GetByteArrayInt(data, 4), GetByteArrayInt(data, 8));
    // Set has put the announced sum in m_S, and this compares it with a fresh count. On a mismatch
    // the newly loaded bytes stay in place.
    return SumOf(m_A) == m_S;
}

// A null source selects BuiltInSource again; the generator is not reseeded.
ENG_REGISTER_CLASS_STATE(KelEData, [] { KelEData::SetRandomSource(nullptr); });
