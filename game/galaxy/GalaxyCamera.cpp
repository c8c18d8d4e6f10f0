/*
 * Moves the map camera by chasing a goal: the followed object's position, or else WorldLocation,
 * plus m_offset. Drags move WorldLocation and leave a decaying glide on release, while Zoom and
 * SetTarget change m_offset. LateUpdate clamps, glides and eases the camera towards the goal, and
 * writes the zoom onto a star last. The opening placement, the introduction and the ship's pitch
 * change run as sequences over several frames. WorldLocation and m_offset have to agree, which
 * PlaceAtCurrentStar sets up before a sequence shifts the camera.
 */
#include "game/galaxy/GalaxyCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/flight/CameraBounds.h"
#include "game/flight/UserInput.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/galaxy/GalaxySolarSystemStar.h"
#include "game/galaxy/PinchZoom.h"

namespace {
constexpr float kRayLength = 1000.0f;
constexpr float kOutOfBoundsDrag = 0.3f;
constexpr float kIntroShift = 20.0f;
constexpr float kIntroSeconds = 3.0f;
constexpr float kFlightPitch = 20.0f;
constexpr float kFlyTurnSeconds = 1.5f;
constexpr float kZoomInSeconds = 0.6f;

float SmoothStep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

bool ShipFlying() {
    GalaxySolarSystemManager* m = GalaxySolarSystemManager::Instance();
    return m && m->GalaxyShipFlying;
}
}  // namespace

void GalaxyCamera::Awake() {
    SingletonBehaviour::Awake();
    m_camera = GetComponent<vx::Camera>();
    if (!m_camera) m_camera = gameObject().GetComponentInChildren<vx::Camera>(true);
    m_pinch = GetComponent<::PinchZoom>();
}

void GalaxyCamera::OnEnable() {
    m_downSub = vx::Subscription(UserInput::OnDown, [this] { m_dragging = true; });
    m_upSub = vx::Subscription(UserInput::OnUp, [this] {
        m_dragging = false;
        OnMapDrag(true);
    });
    m_dragSub = vx::Subscription(UserInput::OnWorldDrag, [this](glm::vec3 a, glm::vec3 b) {
        OnWorldDrag(a, b);
    });
    // A single global hook that captures this, so OnDisable has to clear it. It reports no hit
    // while the ship flies.
    UserInput::WorldDragRaycast = [this](glm::vec2 s, glm::vec3& out) {
        return !ShipFlying() && TryWorldRaycastPosition(s, out);
    };
}

void GalaxyCamera::OnDisable() {
    m_downSub = {};
    m_upSub = {};
    m_dragSub = {};
    UserInput::WorldDragRaycast = nullptr;
}

void GalaxyCamera::Start() {
    if (IsDuplicate()) return;
    StartSequence(StartSequence_());
}

vx::Sequence GalaxyCamera::StartSequence_() {
    // The manager's Start sets the current star and may call Introduction; the wait lets both
    // happen first, so this does not overwrite the introduction's placement.
    co_await vx::NextFrame{};
    if (m_introducing) co_return;
    PlaceAtCurrentStar();
    // Start at the star itself; the follow step pulls the camera back out to its resting place.
    transform().SetPosition(transform().Position() + transform().Forward() * m_restDistance);
}

void GalaxyCamera::PlaceAtCurrentStar() {
    GalaxySolarSystemStar* star = GalaxySolarSystemManager::CurrentSolarSystem.Get();
    const glm::vec3 at = star ? star->transform().Position() : glm::vec3(0);
    transform().SetPosition(at - transform().Forward() * m_restDistance);
    WorldLocation = GetWorldRaycastPosition({float(vx::Screen::Width() / 2),
                                             float(vx::Screen::Height() / 2)});
    // Measured from the map point at the screen's centre, so WorldLocation + m_offset is exactly
    // where the camera stands. A missed ray gives zero, and the offset is then the whole position.
    m_offset = m_prevOffset = transform().Position() - WorldLocation;
}

bool GalaxyCamera::TryWorldRaycastPosition(glm::vec2 screen, glm::vec3& out) const {
    if (!m_camera) return false;
    const vx::Ray ray = m_camera->ScreenPointToRay(screen);
    vx::RaycastHit hit;
    if (!vx::Physics::Raycast(ray.origin, ray.direction, kRayLength, m_dragAreaMask, &hit,
                              vx::QueryTriggers::Collide))
        return false;
    out = hit.point;
    return true;
}

glm::vec3 GalaxyCamera::GetWorldRaycastPosition(glm::vec2 screen) const {
    glm::vec3 p(0);
    if (!TryWorldRaycastPosition(screen, p)) {
        vx::Log::Error("Couldn't return position from Raycast!");
        return glm::vec3(0);
    }
    return p;
}

vx::GameObject* GalaxyCamera::GetRaycastObject(glm::vec2 screen) const {
    if (!m_camera) return nullptr;
    const vx::Ray ray = m_camera->ScreenPointToRay(screen);
    vx::RaycastHit hit;
    if (!vx::Physics::Raycast(ray.origin, ray.direction, kRayLength, vx::Physics::kDefaultRaycastLayers, &hit,
                              vx::QueryTriggers::Collide)) {
        vx::Log::Error("Nothing under the pointer on the galaxy map");
        return nullptr;
    }
    return hit.gameObject;
}

vx::GameObject* GalaxyCamera::GetRaycastObject() const {
    return GetRaycastObject(vx::Input::MousePosition());
}

void GalaxyCamera::LimitPosition() {
    if (!m_bounds) return;
    const glm::vec2 h = m_bounds->HorizontalMinMax(), v = m_bounds->VerticalMinMax();
    WorldLocation.x = std::clamp(WorldLocation.x, h.x, h.y);
    WorldLocation.z = std::clamp(WorldLocation.z, v.x, v.y);
}

void GalaxyCamera::SmoothOut(float dt) {
    m_releaseSpeed = std::clamp(m_releaseSpeed, 0.0f, 10.0f);
    // At 60 frames a second a release speed of 0.3 moves 0.3 * 40 / 60 = 0.2 in the first frame,
    // then 0.18, 0.162 and so on, about 2 units in all.
    WorldLocation += m_releaseDirection * m_releaseSpeed * m_releaseSpeedMultiplier * dt;
    m_releaseSpeed *= 0.9f;
}

void GalaxyCamera::OnWorldDrag(const glm::vec3& previous, const glm::vec3& current) {
    if (ShipFlying()) return;
    OnMapDrag(false);
    if (UserInput::TouchCount() > 1 || (m_pinch && m_pinch->Zooming)) return;
    // Previous minus current moves the camera against the finger, so the map goes with it. The
    // step is also kept as the glide that SmoothOut plays after release.
    const glm::vec3 step = previous - current;
    const float length = glm::length(step);
    m_releaseDirection = length > 0 ? step / length : glm::vec3(0);
    m_releaseSpeed = length;
    glm::vec2 d(step.x, step.z);
    if (m_bounds) {
        // Past the bounds an axis yields only 0.3 of the step until release, when LimitPosition
        // clamps it back.
        if (m_bounds->IsOutOfBoundsHorizontal(WorldLocation)) d.x *= kOutOfBoundsDrag;
        if (m_bounds->IsOutOfBoundsVertical(WorldLocation)) d.y *= kOutOfBoundsDrag;
    }
    WorldLocation.x += d.x * m_moveSpeed;
    WorldLocation.z += d.y * m_moveSpeed;
}

void GalaxyCamera::CameraPosition(float dt) {
    const glm::vec3 goal =
        (m_targetTransform ? m_targetTransform->transform().Position() : WorldLocation) + m_offset;
    const float k = std::clamp(m_moveDamping * dt, 0.0f, 1.0f);
    transform().SetPosition(glm::mix(transform().Position(), goal, k));
    m_prevOffset = m_offset;
}

void GalaxyCamera::LateUpdate() {
    const float dt = vx::Time::DeltaTime();
    if (!m_dragging) {
        LimitPosition();
        SmoothOut(dt);
    }
    CameraPosition(dt);
    // The zoom writes its position after CameraPosition and so overrides it; -1 means no zoom.
    if (m_zoomT >= 0) {
        m_zoomT += dt / kZoomInSeconds;
        transform().SetPosition(glm::mix(m_zoomStart, m_zoomEnd, SmoothStep(std::min(1.0f, m_zoomT))));
        if (m_zoomT > 1) m_zoomT = 1;  // stays on the star while the scene loads
    }
}

void GalaxyCamera::Zoom(const glm::vec3& delta) {
    m_offset += delta;
    // Outside the range the whole step is undone, not clamped: at height 16.5 a step of 1 gives
    // 17.5, over 17, and the offset returns to the one the last CameraPosition used.
    if (m_offset.y < m_zoomMinMaxY.x || m_offset.y > m_zoomMinMaxY.y) m_offset = m_prevOffset;
}

void GalaxyCamera::SetTarget(vx::Transform* target, const glm::vec3& offset, float moveDamp) {
    m_targetTransform = target ? &target->gameObject() : nullptr;
    m_offset = m_prevOffset = offset;
    m_moveDamping = moveDamp;
}

void GalaxyCamera::SaveSetup() {
    Save::SetVector3(SaveKeys::GalaxyCameraPosition, transform().Position());
}

void GalaxyCamera::OnSolarSystemSelected(GalaxySolarSystemStar* star) {
    // Stored before the zoom starts, so the saved position is the map view and not a point near
    // the star.
    SaveSetup();
    if (!star) return;
    m_zoomStart = transform().Position();
    m_zoomEnd = star->transform().Position();
    m_zoomT = 0;
}

void GalaxyCamera::Introduction() {
    // Set here rather than in the sequence, because StartSequence_ checks it after its own
    // one-frame wait.
    m_introducing = true;
    StartSequence(IntroductionSequence());
}

vx::Sequence GalaxyCamera::IntroductionSequence() {
    co_await vx::NextFrame{};
    PlaceAtCurrentStar();
    // WorldLocation and m_offset stay at the star, so the shift alone decays: with damping 4 cut
    // to 1, about 20 * e^-3 = 1 unit is left after 3 seconds.
    transform().SetPosition(transform().Position() + glm::vec3(kIntroShift, 0, 0));
    m_moveDamping *= 0.25f;
    UserInput::SetEnabled(false);
    co_await vx::WaitSeconds{kIntroSeconds};
    UserInput::SetEnabled(true);
    m_moveDamping *= 4.0f;
    co_await vx::WaitSeconds{0.5f};
    OnIntroductionOver();
    m_introducing = false;
}

void GalaxyCamera::OnGalaxyShipLaunched() {
    StartSequence(GalaxyShipFlySequence());
}

vx::Sequence GalaxyCamera::GalaxyShipFlySequence() {
    const float start = transform().LocalEulerAngles().x;
    for (float t = 0; t <= 1; t += vx::Time::DeltaTime() / kFlyTurnSeconds) {
        // Pitch alone is blended, from its value at launch; the other angles are read again each
        // frame and kept. From 60 degrees the halfway point is 60 - 40 * 0.5 = 40.
        glm::vec3 e = transform().LocalEulerAngles();
        e.x = start + (kFlightPitch - start) * SmoothStep(t);
        transform().SetLocalEulerAngles(e);
        co_await vx::NextFrame{};
    }
}
