#pragma once
// Limits a camera to the area of a box: the box's extent on x and on z.

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"

namespace vx {
class BoxCollider;
}

class CameraBounds : public vx::Component {
  public:
    glm::vec2 HorizontalMinMax() const;
    glm::vec2 VerticalMinMax() const;
    bool IsOutOfBoundsHorizontal(const glm::vec3& pos) const;
    bool IsOutOfBoundsVertical(const glm::vec3& pos) const;
    bool IsOutOfBounds(const glm::vec3& pos) const;

    void Start() override;

  private:
    glm::vec3 HalfSize() const;
    vx::Ref<vx::BoxCollider> m_box;
};
