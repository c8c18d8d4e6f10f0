#pragma once
// The galaxy map's camera rig: a tilted view that rests on a map point, follows the finger with a
// glide after release and snaps back inside the map's bounds, zooms by pinching between two
// heights, follows the galaxy ship once it flies, and plays the first visit's introduction and
// the short zoom onto a selected star.

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

namespace vx {
class Camera;
}
class CameraBounds;
class PinchZoom;
class GalaxySolarSystemStar;

class GalaxyCamera : public vx::SingletonBehaviour<GalaxyCamera> {
  public:
    static constexpr int kDragAreaLayer = 12;

    // False while the map is dragged, true once the pointer lifts: the galaxy screen's buttons
    // take taps only while the map stands still.
    static inline vx::Event<bool> OnMapDrag;
    // The first visit's introduction is over: its welcome hint goes.
    static inline vx::Event<> OnIntroductionOver;

    glm::vec3 WorldLocation{0};

    // Scene data.
    std::uint32_t m_dragAreaMask = 1u << kDragAreaLayer;
    vx::Ref<vx::GameObject> m_targetTransform;  // followed instead of WorldLocation
    float m_moveSpeed = 1.0f;
    float m_moveDamping = 4.0f;
    glm::vec3 m_offset{0};
    glm::vec3 m_prevOffset{0};
    float m_releaseSpeedMultiplier = 40.0f;
    glm::vec3 m_releaseDirection{0};
    float m_releaseSpeed = 0;
    glm::vec2 m_zoomMinMaxY{7, 17};
    vx::Ref<CameraBounds> m_bounds;
    float m_restDistance = 10.0f;  // how far back from a star the camera rests

    vx::Camera* Camera() const { return m_camera.Get(); }
    ::PinchZoom* PinchZoom() const { return m_pinch.Get(); }
    bool Dragging() const { return m_dragging; }
    bool Introducing() const { return m_introducing; }

    // The drag plane's point under a screen point (zero and an error line when there is none).
    glm::vec3 GetWorldRaycastPosition(glm::vec2 screen) const;
    bool TryWorldRaycastPosition(glm::vec2 screen, glm::vec3& out) const;
    // The object under the pointer (triggers included, not the "Ignore Raycast" layer), or none.
    vx::GameObject* GetRaycastObject() const;
    vx::GameObject* GetRaycastObject(glm::vec2 screen) const;

    void Zoom(const glm::vec3& delta);
    void SetTarget(vx::Transform* target, const glm::vec3& offset, float moveDamp);
    void OnSolarSystemSelected(GalaxySolarSystemStar* star);
    void SaveSetup();
    void Introduction();
    void OnGalaxyShipLaunched();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void LateUpdate() override;

    // One frame's rest-mode motion, exposed for tests: the bounds clamp and the glide.
    void LimitPosition();
    void SmoothOut(float dt);
    void OnWorldDrag(const glm::vec3& previous, const glm::vec3& current);

  private:
    void PlaceAtCurrentStar();
    void CameraPosition(float dt);
    vx::Sequence StartSequence_();
    vx::Sequence IntroductionSequence();
    vx::Sequence GalaxyShipFlySequence();

    vx::Ref<vx::Camera> m_camera;
    vx::Ref<::PinchZoom> m_pinch;
    bool m_dragging = false;
    bool m_introducing = false;
    // The zoom onto a selected star: runs after the follow step.
    float m_zoomT = -1;
    glm::vec3 m_zoomStart{0}, m_zoomEnd{0};
    vx::Subscription m_downSub, m_dragSub, m_upSub;
};
