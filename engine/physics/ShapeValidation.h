#pragma once
// Checks shared by the collider setters: a bad size is logged and replaced, never simulated.

#include <glm/glm.hpp>
#include <string_view>

namespace vx::detail {

// A finite size of at least 0; NaN or infinity keeps `previous`.
float CheckedSize(float value, float previous, std::string_view what);
glm::vec3 CheckedSize(const glm::vec3& value, const glm::vec3& previous, std::string_view what);
// A finite point; otherwise `previous`.
glm::vec3 CheckedPoint(const glm::vec3& value, const glm::vec3& previous, std::string_view what);

}  // namespace vx::detail
