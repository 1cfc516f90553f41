#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

#include <map>
#include <string>

// The parameter bag handed to a new UI node with its add request.
class KelUIParam {
public:
    // A key already present is refused (logged) and keeps its first value; false then.
    bool AddParamI(const std::string& key, int value);
    bool AddParamS(const std::string& key, const std::string& value);
    int GetParamI(const std::string& key) const;         // 0 when absent
    std::string GetParamS(const std::string& key) const; // "" when absent

    std::string m_stParam;
    eng::Handle<eng::SceneObject> m_ObjectParam;
    std::map<std::string, int> m_IntParams;
    std::map<std::string, std::string> m_StrParams;
};
