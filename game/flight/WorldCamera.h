#pragma once
// The solar-system scene's camera: glides after a target (the rocket, later the planet it lands
// on) with separate smoothing in the screen plane and in depth, holds a fixed depth while the
// rocket climbs and boosts, pulls back after the last pod, and shakes on demand.

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/flight/BoostRankValue.h"

#include "game/flight/RendererBounds.h"

namespace vx {
class Camera;
}

class WorldCamera : public vx::SingletonBehaviour<WorldCamera> {
  public:
    // Settings (changed at run time by SetTarget and after the last pod).
    bool m_debugStop = false;
    float m_moveXYSpeed = 4.0f;
    float m_moveZSpeed = 2.0f;

    // The depth the camera keeps in front of the climbing rocket, and its distance after the
    // last pod.
    static constexpr float kFlightDepth = -30.0f;
    static constexpr float kPullBackDepth = -70.0f;

    vx::Camera* Camera() const { return m_camera.Get(); }
    vx::GameObject* MoveNode() const { return m_moveNode.Get(); }
    vx::Transform* Target() const {
        return m_targetTransform ? &m_targetTransform->transform() : nullptr;
    }
    glm::vec3 TargetOffset() const { return m_targetOffset; }
    // Camera height ÷ PlanetManager::LastPlanetHeight; the backdrop is tinted by it.
    float NormalizedWorldPosition() const;

    void SetTarget(vx::Transform* target, const glm::vec3& offset, float xySpeed, float zSpeed);
    void SetPosition(const glm::vec3& position);
    void OnLoadGalaxy();
    void Shake(const CameraShakeValues& values);
    void SetBGColor(const glm::vec4& color);
    // The sky's colour at the top of the view (the camera clears with a gradient up to it).
    void SetBGTopColor(const glm::vec4& color);
    // The height seen at the top of the view on the rocket's plane, over LastPlanetHeight.
    float NormalizedViewTop() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

  private:
    void OnLastBoostUsed();
    bool RocketBox(glm::vec3& low, glm::vec3& high) const;
    vx::GameObject* ShownRocket() const;
    const PartBoxes* RocketParts(vx::GameObject& rocket) const;
    float HalfViewHeightAt(float distance) const;
    void FramePadRocket(glm::vec3& aim) const;
    void FramePadRocketBesideShop(glm::vec3& aim) const;
    void FrameLandedRocket(glm::vec3& aim) const;
    void KeepRocketUnderTexts();
    bool m_pulledBack = false;
    vx::Sequence ShakeCamera(CameraShakeValues values);
    vx::Transform* SpaceshipMasterNode() const;

    vx::Ref<vx::Camera> m_camera;
    vx::Ref<vx::GameObject> m_moveNode;
    vx::Ref<vx::GameObject> m_targetTransform;
    glm::vec3 m_targetOffset{0, 0, kFlightDepth};
    float m_targetFOV = 60.0f;
    vx::Subscription m_lastBoostSub;
    vx::Subscription m_shakeSub, m_touchdownSub;
    // The rocket's renderers, asked for every frame.
    mutable KeptRenderers m_parts;
    mutable PartBoxes m_partBoxes;
};
