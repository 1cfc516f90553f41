#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <cstdint>
#include <map>
#include <string>

// One message of the board: a main text and optional extras for senders that fill the record
// themselves.
class KelMessageData {
public:
    eng::Handle<eng::SceneObject> m_GameObject;
    std::string m_stMessage;
    std::string m_stMessage2;
    int32_t m_Param = 0;
    std::map<std::string, bool> m_ParamBool;
    std::map<std::string, std::string> m_ParamString;

    // m_stMessage as a decimal 32-bit integer; 0 when it is not one.
    int32_t MessageToInt() const;

    // Each name can be set once per message; a second set keeps the first value.
    void SetParamBool(const std::string& key, bool param);
    void SetParamString(const std::string& key, const std::string& param);
    bool GetParamBool(const std::string& key) const;
    std::string GetParamString(const std::string& key) const;
    bool ParamContains(const std::string& key) const;
};
