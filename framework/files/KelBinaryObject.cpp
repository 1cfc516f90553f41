/*
 * Writes values as big-endian bytes and reads them back. The Put overloads append to a growing
 * vector, while the Take overloads read at a shared position, advance it past what they consumed
 * and return false when the input falls short or is malformed. Strings and lists start with a
 * four-byte length, and lists then reuse the overload of their element type. Reading must follow
 * the same order and widths as writing.
 */
#include "framework/files/KelBinaryObject.h"

#include "engine/core/BitCast.h"

#include <cstring>

namespace {

void PutBits(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    // Highest byte first: v = 0x01020304 with bytes = 4 is shifted by 24, 16, 8 and 0 and appends
    // 01 02 03 04.
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

bool TakeBits(std::span<const uint8_t> in, size_t& pos, uint64_t& v, int bytes) {
    // The position is tested first because the subtraction is unsigned and would wrap to a huge
    // number if pos lay past the end.
    if (pos > in.size() || in.size() - pos < static_cast<size_t>(bytes)) return false;
    v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | in[pos++];
    return true;
}

// A length may not promise more items than the bytes left could hold.
bool TakeCount(std::span<const uint8_t> in, size_t& pos, size_t minItemSize, size_t& count) {
    uint64_t n = 0;
    if (!TakeBits(in, pos, n, 4)) return false;
    count = static_cast<size_t>(n);
    // Dividing avoids the overflow that count * minItemSize could hit. With 10 bytes left and
    // 4-byte items, a count of 2 passes and 3 is refused, before the caller allocates anything for
    // it.
    return minItemSize == 0 || count <= (in.size() - pos) / minItemSize;
}

// A length-prefixed run of bytes into a string or a byte vector.
template <class Run> bool TakeRun(std::span<const uint8_t> in, size_t& pos, Run& v) {
    size_t n = 0;
    if (!TakeCount(in, pos, 1, n)) return false;
    // TakeCount has already shown that n bytes remain, so both iterators stay within the input.
    v.assign(in.begin() + static_cast<ptrdiff_t>(pos), in.begin() + static_cast<ptrdiff_t>(pos + n));
    pos += n;
    return true;
}

} // namespace

void KelBinaryObject::Put(std::vector<uint8_t>& out, int32_t v) {
    PutBits(out, static_cast<uint32_t>(v), 4);
}
void KelBinaryObject::Put(std::vector<uint8_t>& out, int64_t v) {
    PutBits(out, static_cast<uint64_t>(v), 8);
}
void KelBinaryObject::Put(std::vector<uint8_t>& out, bool v) {
    out.push_back(v ? 1 : 0);
}
void KelBinaryObject::Put(std::vector<uint8_t>& out, double v) {
    PutBits(out, eng::BitCast<uint64_t>(v), 8);
}

void KelBinaryObject::Put(std::vector<uint8_t>& out, const std::string& v) {
    PutBits(out, v.size(), 4);
    out.insert(out.end(), v.begin(), v.end());
}

void KelBinaryObject::Put(std::vector<uint8_t>& out, const std::vector<uint8_t>& v) {
    PutBits(out, v.size(), 4);
    out.insert(out.end(), v.begin(), v.end());
}

void KelBinaryObject::Put(std::vector<uint8_t>& out, const std::vector<int32_t>& v) {
    PutBits(out, v.size(), 4);
    for (int32_t x : v)
        Put(out, x);
}

void KelBinaryObject::Put(std::vector<uint8_t>& out, const std::vector<std::string>& v) {
    PutBits(out, v.size(), 4);
    for (const std::string& s : v)
        Put(out, s);
}

bool KelBinaryObject::Take(std::span<const uint8_t> in, size_t& pos, int32_t& v) {
    uint64_t bits = 0;
    if (!TakeBits(in, pos, bits, 4)) return false;
    v = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return true;
}

bool KelBinaryObject::Take(std::span<const uint8_t> in, size_t& pos, int64_t& v) {
    uint64_t bits = 0;
    if (!TakeBits(in, pos, bits, 8)) return false;
    v = static_cast<int64_t>(bits);
    return true;
}

bool KelBinaryObject::Take(std::span<const uint8_t> in, size_t& pos, bool& v) {
    // Bytes other than 0 and 1 are refused, which leaves each bool with a single encoding; a
    // refusal does not move pos.
    if (pos >= in.size() || in[pos] > 1) return false;
    v = in[pos++] == 1;
    return true;
}

bool KelBinaryObject::Take(std::span<const uint8_t> in, size_t& pos, double& v) {
    uint64_t bits = 0;
    if (!TakeBits(in, pos, bits, 8)) return false;
    v = eng::BitCast<double>(bits);
    return true;
}

bool KelBinaryObject::Take(std::span<const uint8_t> in, size_t& pos, std::string& v) {
    return TakeRun(in, pos, v);
}

bool KelBinaryObject::Take(std::span<const uint8_t> in, size_t& pos, std::vector<uint8_t>& v) {
    return TakeRun(in, pos, v);
}

bool KelBinaryObject::Take(std::span<const uint8_t> in, size_t& pos, std::vector<int32_t>& v) {
    size_t n = 0;
    if (!TakeCount(in, pos, 4, n)) return false;
    v.resize(n);
    // If an element fails, v stays partly filled, so a caller must drop it when false comes back,
    // as Deserialize does.
    for (int32_t& x : v)
        if (!Take(in, pos, x)) return false;
    return true;
}

bool KelBinaryObject::Take(std::span<const uint8_t> in, size_t& pos, std::vector<std::string>& v) {
    size_t n = 0;
    // Four bytes is the least a string can take up: its length prefix with no characters after it.
    if (!TakeCount(in, pos, 4, n)) return false;
    v.resize(n);
    for (std::string& s : v)
        if (!Take(in, pos, s)) return false;
    return true;
}
