#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// One argument of a native plug-in call: bool, int, 64-bit integer or UTF-8 text.
class KelNativeArg {
public:
    using Data = std::variant<bool, int32_t, int64_t, std::string>;

    KelNativeArg(bool b) : m_data(b) {}
    KelNativeArg(int i) : m_data(static_cast<int32_t>(i)) {}
    KelNativeArg(long i) : m_data(static_cast<int64_t>(i)) {}
    KelNativeArg(long long i) : m_data(static_cast<int64_t>(i)) {}
    KelNativeArg(const char* s) : m_data(std::string(s ? s : "")) {}
    KelNativeArg(std::string s) : m_data(std::move(s)) {}
    KelNativeArg(std::string_view s) : m_data(std::string(s)) {}

    const Data& Get() const { return m_data; }

private:
    Data m_data;
};
