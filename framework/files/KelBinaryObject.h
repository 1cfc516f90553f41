/*
 * Frames a value as a tagged byte sequence and turns such bytes back into a value of the requested
 * type. Serialize writes the header and lets the matching Put overload append the value;
 * Deserialize checks the header and lets the matching Take overload read the rest. The type T
 * picks the tag, the Put and the Take at compile time, so a new type needs all three.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The object serialiser behind KelFile: a small versioned binary form for a closed set of types,
// so that reading bytes back can only ever make the type that was asked for.
// Layout: "KBO", version 1, a one-byte type tag, then the value (integers big-endian, lengths as
// unsigned 32-bit). Anything left over or missing makes the bytes unreadable.
class KelBinaryObject {
public:
    // These numbers are part of the written bytes, so changing or reusing one would make existing
    // data unreadable or misread.
    enum class Tag : uint8_t {
        Int32 = 1,
        Int64 = 2,
        Bool = 3,
        Double = 4,
        String = 5,
        Bytes = 6,
        Int32List = 7,
        StringList = 8
    };

    // An int32_t of 5 gives nine bytes: K, B, O, 1, 1, then 0, 0, 0, 5.
    template <class T> static std::vector<uint8_t> Serialize(const T& value) {
        std::vector<uint8_t> out = {'K', 'B', 'O', Version,
                                    static_cast<uint8_t>(TagOf(static_cast<const T*>(nullptr)))};
        Put(out, value);
        return out;
    }

    template <class T> static std::optional<T> Deserialize(std::span<const uint8_t> data) {
        // The size test comes first so that the five header bytes can be indexed without running
        // past a short input.
        if (data.size() < 5 || data[0] != 'K' || data[1] != 'B' || data[2] != 'O' || data[3] != Version ||
            data[4] != static_cast<uint8_t>(TagOf(static_cast<const T*>(nullptr))))
            return std::nullopt;
        T value{};
        size_t pos = 5;
        // The position must land exactly on the end: a tenth byte after a serialised int32_t makes
        // the whole input fail, even though the value itself was read.
        if (!Take(data, pos, value) || pos != data.size()) return std::nullopt;
        return value;
    }

private:
    static constexpr uint8_t Version = 1;

    // The null pointer passed in is never dereferenced; its type just selects the overload.
    // Pointers to different arithmetic types do not convert to each other, so an unlisted type
    // such as int16_t fails to compile instead of borrowing a neighbour's tag.
    static constexpr Tag TagOf(const int32_t*) { return Tag::Int32; }
    static constexpr Tag TagOf(const int64_t*) { return Tag::Int64; }
    static constexpr Tag TagOf(const bool*) { return Tag::Bool; }
    static constexpr Tag TagOf(const double*) { return Tag::Double; }
    static constexpr Tag TagOf(const std::string*) { return Tag::String; }
    static constexpr Tag TagOf(const std::vector<uint8_t>*) { return Tag::Bytes; }
    static constexpr Tag TagOf(const std::vector<int32_t>*) { return Tag::Int32List; }
    static constexpr Tag TagOf(const std::vector<std::string>*) { return Tag::StringList; }

    static void Put(std::vector<uint8_t>& out, int32_t v);
    static void Put(std::vector<uint8_t>& out, int64_t v);
    static void Put(std::vector<uint8_t>& out, bool v);
    static void Put(std::vector<uint8_t>& out, double v);
    static void Put(std::vector<uint8_t>& out, const std::string& v);
    static void Put(std::vector<uint8_t>& out, const std::vector<uint8_t>& v);
    static void Put(std::vector<uint8_t>& out, const std::vector<int32_t>& v);
    static void Put(std::vector<uint8_t>& out, const std::vector<std::string>& v);

    static bool Take(std::span<const uint8_t> in, size_t& pos, int32_t& v);
    static bool Take(std::span<const uint8_t> in, size_t& pos, int64_t& v);
    static bool Take(std::span<const uint8_t> in, size_t& pos, bool& v);
    static bool Take(std::span<const uint8_t> in, size_t& pos, double& v);
    static bool Take(std::span<const uint8_t> in, size_t& pos, std::string& v);
    static bool Take(std::span<const uint8_t> in, size_t& pos, std::vector<uint8_t>& v);
    static bool Take(std::span<const uint8_t> in, size_t& pos, std::vector<int32_t>& v);
    static bool Take(std::span<const uint8_t> in, size_t& pos, std::vector<std::string>& v);
};
