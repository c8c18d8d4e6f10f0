/*
 * Looks the layer up by name on every call, so an index already registered for it wins over the
 * default.
 */
#include "game/solarsystem/PlanetLayer.h"

#include "engine/physics/Layers.h"

namespace PlanetLayer {

int Index() {
    int layer = vx::Layers::NameToLayer("Planet");
    if (layer < 0 && vx::Layers::Define(kDefaultIndex, "Planet")) layer = kDefaultIndex;
    return layer;
}

std::uint32_t Mask() {
    return vx::Layers::Bit(Index());
}

}  // namespace PlanetLayer
