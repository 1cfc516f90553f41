/*
 * Holds a typed entry as text, converts the value on request and writes the entry as one escaped
 * line. The conversions look at the text alone, not at the type. GetByte escapes key and value on
 * the way out, and the two Unescape functions share one scanner that undoes it.
 */
#include "framework/files/KeyValueData.h"

#include <charconv>

KeyValueData::KeyValueData(std::string key, std::string type, std::string value) {
    Set(std::move(key), std::move(type), std::move(value));
}

void KeyValueData::Set(std::string key, std::string type, std::string value) {
    _key = std::move(key);
    _type = std::move(type);
    _value = std::move(value);
}

int32_t KeyValueData::GetValueInt() const {
    const char* begin = _value.data();
    const char* end = begin + _value.size();
    // from_chars accepts a minus but no plus, so a leading plus is skipped: "+12" gives 12, while
    // "12a" and "3000000000" give 0.
    if (begin != end && *begin == '+') ++begin;
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    return ec == std::errc() && ptr == end && begin != end ? v : 0;
}

bool KeyValueData::GetValueBool() const {
    if (_value.size() != 4) return false;
    const char* word = "true";
    // Bit 0x20 turns an ASCII capital into its small letter.
    for (size_t i = 0; i < 4; ++i)
        if ((_value[i] | 0x20) != word[i]) return false;
    return true;
}

std::vector<uint8_t> KeyValueData::GetByte() const {
    std::string record = "@" + EscapeKey(_key) + ":" + _type + ":" + EscapeValue(_value) + "\n";
    return std::vector<uint8_t>(record.begin(), record.end());
}

std::string KeyValueData::EscapeValue(const std::string& value) {
    std::string out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == ' ')
            out += "\\s";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\\')
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string KeyValueData::EscapeKey(const std::string& key) {
    std::string out;
    // The colon is replaced after the value escapes; done first, the backslash of its \c would be
    // doubled.
    for (char c : EscapeValue(key))
        if (c == ':')
            out += "\\c";
        else
            out += c;
    return out;
}

namespace {
// Reads the escapes back; a backslash that starts none (a file of the older raw form) is itself.
std::string KeyValueUnescape(const std::string& text, bool colon) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end sees '\0' here, matches no escape and is kept.
        char next = i + 1 < text.size() ? text[i + 1] : '\0';
        if (text[i] == '\\' && (next == 's' || next == 'n' || next == '\\' || (colon && next == 'c'))) {
            out += next == 's' ? ' ' : next == 'n' ? '\n' : next == 'c' ? ':' : '\\';
            // Skipping the second character keeps a stored \\s from being read as a backslash and
            // a space.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
} // namespace

std::string KeyValueData::UnescapeValue(const std::string& value) {
    return KeyValueUnescape(value, false);
}

std::string KeyValueData::UnescapeKey(const std::string& key) {
    return KeyValueUnescape(key, true);
}
