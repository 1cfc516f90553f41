/*
 * Reads floats and doubles from a bounded character range. NumberLength measures the longest
 * number at the front, then ReadFloatText hands exactly that slice to strtof or strtod. Measuring
 * first matters because the C functions also take leading spaces, a plus sign and hexadecimal;
 * here "0x1F" reads as 0 and stops before the x.
 */
#include "engine/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <string>

namespace eng {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// How many characters at `p` spell `word`, ignoring case (0 when they do not).
size_t Spells(const char* p, const char* last, const char* word) {
    size_t n = 0;
    for (; word[n]; ++n)
        if (p + n >= last || std::tolower(static_cast<unsigned char>(p[n])) != word[n]) return 0;
    return n;
}

// The length of the number at the front of [first, last), or 0 when there is none.
size_t NumberLength(const char* first, const char* last) {
    const char* p = first;
    if (p < last && *p == '-') ++p;
    // The longer word goes first: "infinity" also starts with "inf", which would end the number
    // after three characters.
    if (size_t n = Spells(p, last, "infinity")) return static_cast<size_t>(p + n - first);
    if (size_t n = Spells(p, last, "inf")) return static_cast<size_t>(p + n - first);
    if (size_t n = Spells(p, last, "nan")) {
        p += n;
        // A tag in brackets counts only when it is closed: "nan(ab)" is 7 characters long,
        // "nan(ab" only 3.
        const char* q = p;
        if (q < last && *q == '(') {
            ++q;
            while (q < last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            if (q < last && *q == ')') p = q + 1;
        }
        return static_cast<size_t>(p - first);
    }
    size_t digits = 0;
    while (p < last && IsDigit(*p))
        ++p, ++digits;
    if (p < last && *p == '.') {
        ++p;
        while (p < last && IsDigit(*p))
            ++p, ++digits;
    }
    // One digit on either side of the point is enough, so "5." and ".5" pass while "-" and "." do
    // not.
    if (digits == 0) return 0;
    if (p < last && (*p == 'e' || *p == 'E')) {
        // An exponent without digits is left unread: "2e+" has length 1.
        const char* q = p + 1;
        if (q < last && (*q == '+' || *q == '-')) ++q;
        if (q < last && IsDigit(*q)) {
            while (q < last && IsDigit(*q))
                ++q;
            p = q;
        }
    }
    return static_cast<size_t>(p - first);
}

template <class T> std::from_chars_result ReadFloatText(const char* first, const char* last, T& value) {
    const size_t length = NumberLength(first, last);
    if (length == 0) return {first, std::errc::invalid_argument};
    const std::string text(first, length); // the C reader needs an end of its own
    char* end = nullptr;
    errno = 0;
    T read;
    if constexpr (sizeof(T) == sizeof(float))
        read = std::strtof(text.c_str(), &end);
    else
        read = std::strtod(text.c_str(), &end);
    // Out of range still reports the end of the number, so a caller can step past it; value stays
    // as it was.
    if (errno == ERANGE) return {first + length, std::errc::result_out_of_range};
    value = read;
    return {first + length, std::errc()};
}

} // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    return ReadFloatText(first, last, value);
}

std::from_chars_result FloatFromChars(const char* first, const char* last, double& value) {
    return ReadFloatText(first, last, value);
}

} // namespace eng
