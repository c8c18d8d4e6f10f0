#pragma once
// A sphere around Center() in the object's local space. A non-uniform scale keeps it a sphere,
// sized by the largest scale component.

#include "engine/physics/Collider.h"

namespace vx {

class SphereCollider : public Collider {
  public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    glm::vec3 Center() const { return m_center; }
    void SetCenter(const glm::vec3& center);

    ColliderShape Shape() const override;

  private:
    float m_radius = 0.5f;
    glm::vec3 m_center{0};
};

}  // namespace vx
