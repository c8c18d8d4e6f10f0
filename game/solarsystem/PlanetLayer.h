#pragma once
// The physics layer of the landable planets' colliders, the only layer the surface rays of the
// rocket and the astronauts look at. Defined on first use.

#include <cstdint>

namespace PlanetLayer {

inline constexpr int kDefaultIndex = 8;
int Index();
std::uint32_t Mask();

}  // namespace PlanetLayer
