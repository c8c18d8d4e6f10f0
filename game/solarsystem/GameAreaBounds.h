#pragma once
// Records the world rectangle a camera sees (measured once, on its first frame) and answers
// whether a point lies outside it; the backdrop recycles stars that fall below the view.

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"

namespace vx {
class Camera;
}

class GameAreaBounds : public vx::SingletonBehaviour<GameAreaBounds> {
  public:
    struct Bounds {
        float Left = 0;
        float Right = 0;
        float Top = 0;
        float Bottom = 0;
        float WorldWidth() const;
    };
    static Bounds Boundaries;

    // The offset widens the rectangle on every side.
    static bool IsOutOfBoundaries(const glm::vec3& pos, float offset);
    static bool IsOutOfHorizontalBoundaries(const glm::vec3& pos, float offset);
    static bool IsOutOfVerticalBoundaries(const glm::vec3& pos, float offset);
    // Below the bottom edge of the view at t's own depth.
    bool IsOutFromBottom(const vx::Transform& t) const;
    glm::vec3 RaycastToWorld(const glm::vec2& screenPoint) const;

    void Start() override;

  private:
    vx::Camera* Cam() const;
    vx::Ref<vx::Camera> m_camera;
};
