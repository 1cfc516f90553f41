/*
 * Stores ints and strings in separate maps, so one key can hold a value of each kind without a
 * clash.
 */
#include "framework/ui/KelUIParam.h"

#include "framework/core/KelDebug.h"

bool KelUIParam::AddParamI(const std::string& key, int value) {
    // emplace leaves an existing entry alone: adding 5 and then 7 under one key returns false and
    // keeps 5.
    if (!m_IntParams.emplace(key, value).second) {
        KelDebug::LogW("KelUI.Param: int key \"" + key + "\" is already set; the first value stays");
        return false;
    }
    return true;
}

bool KelUIParam::AddParamS(const std::string& key, const std::string& value) {
    if (!m_StrParams.emplace(key, value).second) {
        KelDebug::LogW("KelUI.Param: string key \"" + key + "\" is already set; the first value stays");
        return false;
    }
    return true;
}

// Uses find so that reading never inserts a key; a stored 0 and an absent key look the same.
int KelUIParam::GetParamI(const std::string& key) const {
    auto it = m_IntParams.find(key);
    return it == m_IntParams.end() ? 0 : it->second;
}

std::string KelUIParam::GetParamS(const std::string& key) const {
    auto it = m_StrParams.find(key);
    return it == m_StrParams.end() ? std::string() : it->second;
}
