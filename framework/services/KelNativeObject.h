#pragma once

#include "framework/services/KelNativeArg.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// A handle on one object of the native plug-in: the current activity, the system bridge or the ad
// bridge. A null handle skips every call and gives the call's fallback; so does a failed call.
class KelNativeObject {
public:
    using Args = std::initializer_list<KelNativeArg>;

    KelNativeObject() = default;

    bool IsNull() const { return m_id == 0; }
    explicit operator bool() const { return m_id != 0; }
    void Clear() { m_id = 0; }

    // A method without result; false when the handle is null or the call failed.
    bool Call(std::string_view method, Args args = {}) const;
    // Methods with a result: the fallback when the handle is null, the call failed or the result
    // is of another type.
    bool CallBool(std::string_view method, bool fallback, Args args = {}) const;
    int CallInt(std::string_view method, int fallback, Args args = {}) const;
    int64_t CallLong(std::string_view method, int64_t fallback, Args args = {}) const;
    std::string CallString(std::string_view method, std::string_view fallback, Args args = {}) const;

    bool operator==(const KelNativeObject& other) const { return m_id == other.m_id; }

private:
    friend class KelNativePlugin;
    explicit KelNativeObject(int id) : m_id(id) {}

    int m_id = 0;
};
