#pragma once
// The non-repeatable generator for cosmetic variation, seeded from the clock unless a seed is
// given (--true-random-seed N), so tests and recorded runs can repeat.

#include <cstdint>

namespace vx {

class TrueRandom {
public:
    static void Seed(std::uint64_t seed);
    static void SeedFromClock();
    // Uniform in [min, max] (both inclusive for floats, max exclusive for ints, as usual).
    static float Range(float min, float max);
    static int Range(int min, int maxExclusive);
    static float Value();  // [0, 1]
};

}  // namespace vx
