#pragma once
// A soft coloured glow far behind the planets, tinted by its height in the stack.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/galaxy/LFSRState.h"

namespace vx {
class MeshRenderer;
}

class BackgroundGlowObject : public vx::Component {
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
    float m_rotateSpeed = 0;
};
