#pragma once
// The full-screen overlay after an explosion: a tint fades in, snow falls and the astronauts'
// cries play at random intervals, louder each time, until the scene is reloaded.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vx {
class Image;
class ParticleSystem;
}  // namespace vx

class UI_DeathEffect : public vx::Component {
public:
    // Scene data.
    vx::Ref<vx::Image> m_fadeImage;
    glm::vec4 m_startColor{0.2f, 0.0f, 0.1f, 0.0f};
    glm::vec4 m_endColor{0.35f, 0.0f, 0.15f, 0.45f};
    float m_fadeTime = 1.0f;
    vx::Ref<vx::ParticleSystem> m_particleSnow;

    void OnDeath();
    bool HasDied() const { return m_died; }

    void Awake() override;

private:
    vx::Sequence DoFade();
    vx::Sequence CryLoop();
    bool m_died = false;
};
