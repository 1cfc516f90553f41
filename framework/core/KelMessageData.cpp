/*
 * Parses a message's main text strictly as a decimal integer and keeps named bool and string
 * extras in two maps, where looking up a missing name gives false or an empty string.
 */
#include "framework/core/KelMessageData.h"

#include <cctype>
#include <charconv>

int32_t KelMessageData::MessageToInt() const {
    const std::string& s = m_stMessage;
    size_t begin = 0, end = s.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(s[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(s[end - 1])))
        --end;
    // For example " +12 " is trimmed to "+12" and read as 12, while "+-5" keeps its plus, so
    // from_chars rejects it and the result is 0.
    if (begin < end && s[begin] == '+' && begin + 1 < end && s[begin + 1] != '-')
        ++begin; // from_chars takes a minus sign only
    if (begin == end) return 0;
    int32_t value = 0;
    auto [ptr, ec] = std::from_chars(s.data() + begin, s.data() + end, value);
    if (ec != std::errc() || ptr != s.data() + end)
        return 0; // not a number, trailing text, or out of the 32-bit range
    return value;
}

void KelMessageData::SetParamBool(const std::string& key, bool param) {
    m_ParamBool.emplace(key, param);
}

void KelMessageData::SetParamString(const std::string& key, const std::string& param) {
    m_ParamString.emplace(key, param);
}

bool KelMessageData::GetParamBool(const std::string& key) const {
    auto it = m_ParamBool.find(key);
    return it != m_ParamBool.end() && it->second;
}

std::string KelMessageData::GetParamString(const std::string& key) const {
    auto it = m_ParamString.find(key);
    return it != m_ParamString.end() ? it->second : std::string();
}

// A name may be in both maps at once, since neither setter looks at the other map.
bool KelMessageData::ParamContains(const std::string& key) const {
    return m_ParamBool.count(key) != 0 || m_ParamString.count(key) != 0;
}
