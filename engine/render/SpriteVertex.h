#pragma once
// One corner of a camera-facing quad or strip (particles, trails), built on the CPU each frame.

#include <glm/glm.hpp>

namespace vx {

struct SpriteVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

}  // namespace vx
