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

    // The same question for many points in a row while the camera stays where it is (the stars'
    // checks): the bottom edge is a straight line over depth, so a point well above or below it
    // is told at once, and one within what rounding could move the line is asked of the camera
    // as IsOutFromBottom asks it. The answers are IsOutFromBottom's.
    class BottomLine {
      public:
        explicit BottomLine(const GameAreaBounds& bounds);
        bool IsOutFromBottom(const vx::Transform& t) const;

      private:
        const GameAreaBounds* m_bounds;
        bool m_quick = false;  // false: every point is asked of the camera
        float m_slope = 0, m_offset = 0;
        float m_spread = 0;  // how far rounding can move the line, per unit of depth
    };
    glm::vec3 RaycastToWorld(const glm::vec2& screenPoint) const;

    void Start() override;

  private:
    vx::Camera* Cam() const;
    vx::Ref<vx::Camera> m_camera;
};
