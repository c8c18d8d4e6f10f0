#pragma once
// A capsule along one local axis: Height() is the whole length including both round caps, so a
// height below twice the radius is a sphere.

#include "engine/physics/Collider.h"

namespace vx {

class CapsuleCollider : public Collider {
  public:
    enum Axis { X = 0, Y = 1, Z = 2 };

    float Radius() const { return m_radius; }
    void SetRadius(float radius);
    float Height() const { return m_height; }
    void SetHeight(float height);
    int Direction() const { return m_direction; }
    void SetDirection(int axis);
    glm::vec3 Center() const { return m_center; }
    void SetCenter(const glm::vec3& center);

    ColliderShape Shape() const override;

  private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    int m_direction = Y;
    glm::vec3 m_center{0};
};

}  // namespace vx
