#pragma once

#include <charconv>

namespace eng {

// Reads a floating-point number as std::from_chars does in its general format (no leading '+'
// or space; "inf", "infinity" and "nan" in any case; the longest number at the front), for the
// standard libraries that lack the floating-point overloads. The value is left alone on failure.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);
std::from_chars_result FloatFromChars(const char* first, const char* last, double& value);

} // namespace eng
