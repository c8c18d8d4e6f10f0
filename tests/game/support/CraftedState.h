#pragma once
// Builds generator states whose next draw is a chosen integer, by running the register steps
// backwards. Lets tests reach the rare draws (exactly 0, or a float of exactly 1.0) directly.

#include <cstdint>

#include "game/frame/LFSRState.h"

namespace testsupport {

// The 32-bit mask has its top bit set, so a new top bit of 1 means a 1 was shifted out.
inline std::uint32_t Unstep32(std::uint32_t n) {
    return (n & 0x80000000u) ? ((n ^ LFSRState::POLY_MASK_32) << 1) | 1u : n << 1;
}
// The 31-bit register stays below 2^31; its mask has bit 30 set.
inline std::uint32_t Unstep31(std::uint32_t n) {
    return (n & 0x40000000u) ? ((n ^ LFSRState::POLY_MASK_31) << 1) | 1u : n << 1;
}

// A state whose next Random() returns `r` (0 <= r <= 0x7FFFFFFF).
inline LFSRState StateWithNextDraw(std::uint32_t r) {
    LFSRState s;
    s.lfsr31 = 1;
    const std::uint32_t next31 = LFSRState::POLY_MASK_31;  // one step of 1
    const std::uint32_t next32 = r ^ next31;
    s.lfsr32 = Unstep32(Unstep32(next32));
    return s;
}

// A state whose first draw is anything and whose second draw returns `r`.
inline LFSRState StateWithSecondDraw(std::uint32_t r) {
    LFSRState after = StateWithNextDraw(r);
    LFSRState s;
    s.lfsr32 = Unstep32(Unstep32(after.lfsr32));
    s.lfsr31 = Unstep31(after.lfsr31);
    return s;
}

}  // namespace testsupport
