#pragma once

#include <cstdint>
#include <string>

// A named UI sound: resource id, resource group, channel and volume.
class KelUISoundData {
public:
    // Plays through the cancelling channel play of the audio layer.
    void Play() const;

    std::string m_Name;
    std::string m_Group;
    uint32_t m_Chanel = 0;
    float m_Volume = 1;
};
