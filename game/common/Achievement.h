#pragma once

#include <cstdint>
#include <string>

namespace GM::Common {

// The bridge for unlocking the game service's achievements of earned trophies.
class Achievement {
public:
    enum class eSEQ : int32_t { DEFAULT = 0, BUTTON_CHECK = 1, BUTTON_LOCK = 2, IS_OVER = 3 };

    static void UnlockDirectAndroid(const std::string& id);
    // The other platform's unlock: there is no such service here.
    static void UnlockDirectIOS(const std::string& id) {}

    eSEQ m_Seq = eSEQ::DEFAULT; // unused
};

} // namespace GM::Common
