/*
 * Calls methods on one plug-in object by its id. Each typed call goes through
 * KelNativePlugin::Invoke, and the matching converter turns the answer into the wanted type or the
 * fallback.
 */
#include "framework/services/KelNativeObject.h"

#include "framework/services/KelNativePlugin.h"

bool KelNativeObject::Call(std::string_view method, Args args) const {
    // A null handle must be stopped before Invoke, which takes object 0 as a static call and would
    // use the empty class path given here. The typed calls below return early for the same reason.
    return m_id != 0 && KelNativePlugin::Invoke(m_id, {}, method, args).has_value();
}

bool KelNativeObject::CallBool(std::string_view method, bool fallback, Args args) const {
    if (m_id == 0) return fallback;
    return KelNativePlugin::ToBool(KelNativePlugin::Invoke(m_id, {}, method, args), method, fallback);
}

int KelNativeObject::CallInt(std::string_view method, int fallback, Args args) const {
    if (m_id == 0) return fallback;
    return KelNativePlugin::ToInt(KelNativePlugin::Invoke(m_id, {}, method, args), method, fallback);
}

int64_t KelNativeObject::CallLong(std::string_view method, int64_t fallback, Args args) const {
    if (m_id == 0) return fallback;
    return KelNativePlugin::ToLong(KelNativePlugin::Invoke(m_id, {}, method, args), method, fallback);
}

std::string KelNativeObject::CallString(std::string_view method, std::string_view fallback, Args args) const {
    if (m_id == 0) return std::string(fallback);
    return KelNativePlugin::ToString(KelNativePlugin::Invoke(m_id, {}, method, args), method, fallback);
}
