#pragma once

#include <cstdint>

namespace eng {

// The process-wide random source; seeded runs repeat exactly.
class Random {
public:
    static void Seed(uint32_t seed);
    static float Value();                      // uniform in [0, 1], both ends included
    static float Range(float lo, float hi);    // uniform in [lo, hi]
    static int Range(int lo, int hiExclusive); // uniform integer; lo when the range is empty
    static uint32_t Bits();                    // 32 random bits
};

} // namespace eng
