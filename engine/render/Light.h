#pragma once
// A directional light: it shines along its object's +Z. The renderer uses the two brightest
// enabled lights of the scene (a key and a rim light).

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/InstanceList.h"

namespace vx {

enum class LightType { Directional };

class Light : public Component, public InstanceList<Light> {
public:
    Light() : InstanceList(this) {}

    static constexpr int kMaxLights = 2;

    LightType type = LightType::Directional;
    glm::vec3 color{1.0f};
    float intensity = 1.0f;

    glm::vec3 Direction() const { return transform().Forward(); }
    // The lights the renderer uses this frame: enabled ones of the current world, brightest
    // first, at most kMaxLights.
    static std::vector<const Light*> Active();
};

}  // namespace vx
