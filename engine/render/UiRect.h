#pragma once
// An axis-aligned rectangle in canvas units (origin at the canvas centre, y up): what interface
// elements occupy and what the renderer clips interface batches to.

#include <glm/glm.hpp>

namespace vx {

struct UiRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    glm::vec2 Size() const { return max - min; }
    glm::vec2 Center() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
    }
    UiRect Intersect(const UiRect& o) const {
        UiRect r{glm::max(min, o.min), glm::min(max, o.max)};
        r.max = glm::max(r.max, r.min);  // empty, never inverted
        return r;
    }
};

}  // namespace vx
