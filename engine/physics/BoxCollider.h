#pragma once
// An axis-aligned box (in the object's local space) of Size() edge lengths around Center().

#include "engine/physics/Collider.h"

namespace vx {

class BoxCollider : public Collider {
  public:
    glm::vec3 Size() const { return m_size; }
    void SetSize(const glm::vec3& size);
    glm::vec3 Center() const { return m_center; }
    void SetCenter(const glm::vec3& center);

    ColliderShape Shape() const override;

  private:
    glm::vec3 m_size{1};
    glm::vec3 m_center{0};
};

}  // namespace vx
