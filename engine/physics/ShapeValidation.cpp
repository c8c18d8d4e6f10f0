/*
 * Gives collider setters the value to store, logging a warning whenever the input is refused.
 */
#include "engine/physics/ShapeValidation.h"

#include <cmath>
#include <string>

#include "engine/platform/Log.h"

namespace vx::detail {

float CheckedSize(float value, float previous, std::string_view what) {
    // Tested before the sign, so negative infinity keeps the previous value instead of becoming 0.
    if (!std::isfinite(value)) {
        Log::Warning(std::string(what) + " must be a finite number; the previous value is kept.");
        return previous;
    }
    if (value < 0) {
        Log::Warning(std::string(what) + " cannot be negative; using 0.");
        return 0;
    }
    return value;
}

glm::vec3 CheckedSize(const glm::vec3& value, const glm::vec3& previous, std::string_view what) {
    glm::vec3 out;
    // Axes are judged separately: (NaN, -1, 2) over (1, 1, 1) gives (1, 0, 2).
    for (int i = 0; i < 3; ++i) out[i] = CheckedSize(value[i], previous[i], what);
    return out;
}

glm::vec3 CheckedPoint(const glm::vec3& value, const glm::vec3& previous, std::string_view what) {
    // One bad axis rejects the whole point.
    for (int i = 0; i < 3; ++i)
        if (!std::isfinite(value[i])) {
            Log::Warning(std::string(what) + " must be finite; the previous value is kept.");
            return previous;
        }
    return value;
}

}  // namespace vx::detail
