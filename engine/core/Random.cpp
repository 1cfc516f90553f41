/*
 * Draws every number from one Mersenne Twister with a fixed starting seed, so runs repeat even
 * when Seed is not called.
 */
#include "engine/core/Random.h"

#include <random>

namespace eng {

namespace {
std::mt19937& Generator() {
    static std::mt19937 s_gen(5489u);
    return s_gen;
}
} // namespace

void Random::Seed(uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    // The top 24 bits divided by 2^24 - 1 can reach both 0 and 1.
    return static_cast<float>(Generator()() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float lo, float hi) {
    return lo + (hi - lo) * Value();
}

int Random::Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    auto span = static_cast<uint32_t>(hiExclusive - lo);
    return lo + static_cast<int>(Generator()() % span);
}

uint32_t Random::Bits() {
    return Generator()();
}

} // namespace eng
