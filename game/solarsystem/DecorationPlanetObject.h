#pragma once
// A backdrop planet or asteroid: a model from the planet library, scaled, offset, spinning and
// slowly orbiting a point near where it was placed.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/frame/LFSRState.h"
#include "game/solarsystem/DecorativeMotion.h"

namespace vx {
class MeshRenderer;
}

class DecorationPlanetObject : public DecorationComponent {
  public:
    enum class Type : int { Background = 0, Asteroid = 1 };

    // Settings.
    Type m_type = Type::Background;
    glm::vec2 m_rotationMinMax{2, 8};
    glm::vec2 m_scaleMinMax{1, 1};
    glm::vec2 m_posXMinMax{0, 0};
    glm::vec2 m_posZMinMax{0, 0};
    vx::Ref<vx::GameObject> m_localRotateNode;
    vx::Ref<vx::MeshRenderer> m_atmosphere;
    glm::vec2 m_worldRotationRadiusMinMax{1, 4};
    glm::vec2 m_worldRotationSpeedMinMax{0.2f, 1.0f};

    void Initialize(LFSRState random, const vx::Prefab& model, float atmoMul);
    void InstantiatePlanet(LFSRState random, float atmoMul, vx::Prefab model);

    glm::vec3 SpinVelocity() const { return m_spin; }

    void Update() override;

  private:
    // Where it stood when placed, and when: its pose is a function of the time since.
    void Pose(float seconds);
    double m_placedAt = 0;
    glm::vec3 m_startPosition{0};
    glm::quat m_startRotation{1, 0, 0, 0};     // of this object
    glm::quat m_startNodeRotation{1, 0, 0, 0};  // of the spinning node (world)
    DecorativeMotion m_motion;
    glm::vec3 m_worldRotatePoint{0};
    float m_worldRotationSpeed = 0;
    // The spin one push of angular acceleration gives (radians per second); without a body of
    // its own the decoration keeps it (a free body in space has no angular drag to speak of).
    glm::vec3 m_spin{0};
};
