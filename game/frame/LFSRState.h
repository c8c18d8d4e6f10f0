#pragma once
// The deterministic generator behind every procedural world: two Galois shift registers (32 and
// 31 bits) XOR-ed together. Worlds must be identical on every device, so every step is plain
// unsigned 32-bit arithmetic (wrapping modulo 2^32) and the float draw is a fixed scaling.

#include <cstdint>
#include <string>

struct LFSRState {
    static constexpr std::uint32_t POLY_MASK_32 = 0xB4BCD35Cu;
    static constexpr std::uint32_t POLY_MASK_31 = 0x7A5BC2E3u;
    static constexpr int MaxRandomInteger = 0x7FFFFFFF;

    std::uint32_t lfsr32 = 1;
    std::uint32_t lfsr31 = 1;

    // A default state is the seed-0 state: all-zero registers would never leave zero.
    constexpr LFSRState() = default;
    constexpr explicit LFSRState(int seed) { Seed(seed); }

    // Reseeds in place; the same rule as the constructor.
    constexpr void Seed(int seed) {
        lfsr32 = (static_cast<std::uint32_t>(seed) & 0xFFFFu) * POLY_MASK_32;
        // Arithmetic shift by 15 (not 16): bit 15 of the seed feeds both registers.
        lfsr31 = static_cast<std::uint32_t>(seed >> 15) * POLY_MASK_31;
        if (lfsr32 == 0) lfsr32 = 1;
        if (lfsr31 == 0) lfsr31 = 1;
    }

    // One integer draw in [0, 2147483647]; advances `state`.
    static constexpr int Random(LFSRState& state) {
        shift_lfsr(state.lfsr32, POLY_MASK_32);
        shift_lfsr(state.lfsr32, POLY_MASK_32);
        shift_lfsr(state.lfsr31, POLY_MASK_31);
        return static_cast<int>((state.lfsr32 ^ state.lfsr31) &
                                static_cast<std::uint32_t>(MaxRandomInteger));
    }

    // One float draw in [0, 1] (exactly 1 for the top 64 integers, after rounding to float).
    static float RandomFloat(LFSRState& state) {
        return static_cast<float>(Random(state)) * 0x1p-31f;
    }

    // A new state derived from this one (which is unchanged): the i-th object of a set gets its
    // own stream with Shuffle(i). No zero check, by design of the stream layout.
    constexpr LFSRState Shuffle(int shuffle) const {
        const std::uint32_t k = static_cast<std::uint32_t>(shuffle) + 1u;
        LFSRState s;
        s.lfsr32 = lfsr32 + k * POLY_MASK_32;
        s.lfsr31 = lfsr31 + k * POLY_MASK_31;
        return s;
    }

    // "(lfsr31, lfsr32)" as unsigned decimals.
    std::string ToString() const {
        return "(" + std::to_string(lfsr31) + ", " + std::to_string(lfsr32) + ")";
    }

    constexpr bool operator==(const LFSRState&) const = default;

  private:
    static constexpr std::uint32_t shift_lfsr(std::uint32_t& lfsr, std::uint32_t mask) {
        const bool low = (lfsr & 1u) != 0;
        lfsr >>= 1;
        if (low) lfsr ^= mask;
        return lfsr;
    }
};
