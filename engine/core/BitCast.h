#pragma once

#include <cstring>
#include <type_traits>

namespace eng {

// The bits of one trivially copyable value read as another type of the same size (what
// std::bit_cast does, for standard libraries without it).
template <class To, class From> To BitCast(const From& from) {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
}

} // namespace eng
