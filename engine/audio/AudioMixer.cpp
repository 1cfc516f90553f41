/*
 * Holds named decibel parameters and turns the master one into a linear gain. Only the constructor
 * creates parameters, so SetFloat changes existing ones and then runs the change callback.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace eng {

AudioMixer::AudioMixer() {
    m_parameters[kMasterVolume] = 0;
}

AudioMixer* AudioMixer::Main() {
    auto* system = Engine::Get().GetSystem<AudioSystem>();
    return system ? &system->Mixer() : nullptr;
}

bool AudioMixer::GetFloat(const std::string& name, float& out) const {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end()) return false;
    out = it->second;
    return true;
}

bool AudioMixer::SetFloat(const std::string& name, float decibels) {
    auto it = m_parameters.find(name);
    if (it == m_parameters.end() || !std::isfinite(decibels)) {
        Log::Warn("audio mixer: cannot set \"" + name + "\" to " + std::to_string(decibels));
        return false;
    }
    // Stored before the callback runs, because a listener that asks for MasterGain must see the
    // new value.
    it->second = decibels;
    if (m_onChange) m_onChange();
    return true;
}

float AudioMixer::DecibelsToGain(float decibels) {
    // Written as a negated test so that NaN gives 0 too. Otherwise -20 dB gives 0.1, and +6 dB is
    // capped at 1.
    if (!(decibels > kSilence)) return 0;
    return std::min(1.0f, std::pow(10.0f, decibels / 20.0f));
}

float AudioMixer::MasterGain() const {
    return DecibelsToGain(m_parameters.at(kMasterVolume));
}

} // namespace eng
