/*
 * Picks the lights for a frame from the list each Light joins when made, for the current world
 * only.
 */
#include "engine/render/Light.h"

#include <algorithm>

#include "engine/core/World.h"

namespace vx {

std::vector<const Light*> Light::Active() {
    std::vector<const Light*> out;
    if (!World::HasCurrent()) return out;
    for (const Light* l : All())
        if (l->IsActiveAndEnabled() && l->gameObject().GetWorld() == &World::Current())
            out.push_back(l);
    // Weighs colour by how bright the eye finds it: pure green at intensity 1 gives 0.587, pure
    // blue at 2 gives 0.228.
    auto brightness = [](const Light* l) {
        return glm::dot(l->color, glm::vec3(0.299f, 0.587f, 0.114f)) * l->intensity;
    };
    std::stable_sort(out.begin(), out.end(),
                     [&](const Light* a, const Light* b) { return brightness(a) > brightness(b); });
    if (out.size() > std::size_t(kMaxLights)) out.resize(kMaxLights);
    return out;
}

}  // namespace vx
