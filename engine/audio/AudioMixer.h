#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng {

// The mixer all sources play through, with exposed parameters in decibels. "MasterVolume"
// scales every source: 0 dB is full volume, -80 dB or less is silence.
class AudioMixer {
public:
    static constexpr const char* kMasterVolume = "MasterVolume";
    static constexpr float kSilence = -80;

    AudioMixer();
    // The mixer of the audio system; null without one.
    static AudioMixer* Main();

    // False when there is no such parameter.
    bool GetFloat(const std::string& name, float& out) const;
    // False (and nothing changes) for an unknown parameter or a value that is not a number.
    bool SetFloat(const std::string& name, float decibels);
    // The master volume as a factor, 0 (silence) to 1.
    float MasterGain() const;
    static float DecibelsToGain(float decibels);

    void SetOnChange(std::function<void()> onChange) { m_onChange = std::move(onChange); }

private:
    std::map<std::string, float> m_parameters;
    std::function<void()> m_onChange;
};

} // namespace eng
