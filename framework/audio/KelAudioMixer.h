/*
 * Keeps named float parameters in a map, where a write creates or replaces the entry.
 */
#pragma once

#include <map>
#include <string>

// An audio mixer with exposed parameters in decibels ("MasterVolume"; -80 is silence).
class KelAudioMixer {
public:
    explicit KelAudioMixer(std::string name) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }
    // A name never set reads as 0 and still returns true, so the result can't reveal a missing
    // parameter.
    bool GetFloat(const std::string& param, float& value) const {
        auto it = m_params.find(param);
        value = it != m_params.end() ? it->second : 0.0f;
        return true;
    }
    void SetFloat(const std::string& param, float value) { m_params[param] = value; }

private:
    std::string m_name;
    std::map<std::string, float> m_params;
};
