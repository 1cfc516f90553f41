#pragma once

#include <charconv>
#include <type_traits>

namespace eng {

// Reads a floating-point number as std::from_chars does in its general format (no leading '+'
// or space; "inf", "infinity" and "nan" in any case; the longest number at the front), for the
// standard libraries that lack the floating-point overloads. The value is left alone on failure.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

// std::from_chars for any arithmetic type, floating-point ones through FloatFromChars: what code
// built for the browser as well as the desktop calls.
template <class T> std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T>)
        return FloatFromChars(first, last, value);
    else
        return std::from_chars(first, last, value);
}

} // namespace eng
