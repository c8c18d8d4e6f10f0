#pragma once
// The names offered to undiscovered solar systems: a fixed table of 299 entries, one drawn per
// star from the galaxy's seeded stream, so every device proposes the same names.

#include <array>
#include <string>

#include "engine/core/Component.h"
#include "game/frame/LFSRState.h"

class SolarSystemNames : public vx::Component {
  public:
    static constexpr int Count = 299;
    static const std::array<std::string, Count>& Names();

    // One draw on the caller's copy of the stream; the entry in upper case.
    static std::string GetRandomName(LFSRState random);
};
