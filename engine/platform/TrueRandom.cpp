#include "engine/platform/TrueRandom.h"

#include <chrono>
#include <mutex>
#include <random>

namespace vx {

namespace {

// Consecutive clock readings differ in few bits; this spreads them over the whole seed.
std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

std::uint64_t ClockSeed() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    const auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    return SplitMix64(static_cast<std::uint64_t>(now) ^
                      SplitMix64(static_cast<std::uint64_t>(wall)));
}

// Audio or bridge code may draw cosmetic numbers off the main thread.
struct RandomState {
    std::mutex mutex;
    std::mt19937_64 engine{ClockSeed()};
};

RandomState& State() {
    static RandomState state;
    return state;
}

std::uint64_t Next() {
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    return s.engine();
}

}  // namespace

void TrueRandom::Seed(std::uint64_t seed) {
    RandomState& s = State();
    std::lock_guard lock(s.mutex);
    s.engine.seed(seed);
}

void TrueRandom::SeedFromClock() {
    Seed(ClockSeed());
}

float TrueRandom::Value() {
    // 2^24 + 1 evenly spaced steps, each exact in a float, so both 0 and 1 can come out.
    constexpr std::uint64_t kSteps = (1ull << 24) + 1;
    const std::uint64_t r = Next() % kSteps;  // bias below 1e-12: irrelevant for looks
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float TrueRandom::Range(float min, float max) {
    const float v = Value();
    // Written as a blend so that v = 0 and v = 1 give min and max exactly.
    return min * (1.0f - v) + max * v;
}

int TrueRandom::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;  // an empty range has only its start to offer
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely however large the span.
    const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
    std::uint64_t r;
    do {
        r = Next();
    } while (r >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(r % span));
}

}  // namespace vx
