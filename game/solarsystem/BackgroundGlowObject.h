#pragma once
// A soft coloured glow far behind the planets, tinted by its height in the stack.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/frame/LFSRState.h"
#include "game/solarsystem/DecorativeMotion.h"

namespace vx {
class MeshRenderer;
}

class BackgroundGlowObject : public DecorationComponent {
  public:
    // Settings.
    std::vector<vx::Ref<vx::GameObject>> m_glowObjects;  // alternative shapes, one shown
    glm::vec2 m_scaleMinMax{40, 110};

    void Initialize(LFSRState random);
    void SetColors();
    float RotateSpeed() const { return m_rotateSpeed; }

    void Update() override;

  private:
    vx::Ref<vx::MeshRenderer> m_renderer;
    float m_rotateSpeed = 0;  // degrees per second about its own Z axis
    // Its turn is a function of the time since it was placed.
    double m_placedAt = 0;
    glm::quat m_startRotation{1, 0, 0, 0};
    DecorativeMotion m_motion;
};
