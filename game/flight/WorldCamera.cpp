#include "game/flight/WorldCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/TrueRandom.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/flight/OperateManager.h"
#include "game/flight/RendererBounds.h"
#include "game/flight/ScreenLayout.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/Vesselship.h"
#include "game/frame/Constants.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/VisualFX.h"

namespace {
constexpr float kGalaxyDepth = -150.0f;
constexpr float kGalaxyZSpeed = 4.0f;
constexpr float kFovRate = 0.5f;
// Where the camera settles after a touchdown, from the planet landed on.
const glm::vec3 kLandedCameraOffset{0, -2.25f, -25};

float Lerp(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
}  // namespace

vx::Transform* WorldCamera::SpaceshipMasterNode() const {
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    return sm ? &sm->transform() : nullptr;
}

float WorldCamera::NormalizedWorldPosition() const {
    const float h = PlanetManager::LastPlanetHeight;
    const float y = m_camera ? m_camera->transform().Position().y : transform().Position().y;
    return h != 0 ? y / h : 0.0f;
}

void WorldCamera::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    // In Awake, as the effects and the planets reached the camera directly, disabled or not.
    m_shakeSub = vx::Subscription(VisualFX::OnCameraShake,
                                  [this](const CameraShakeValues& values) { Shake(values); });
    m_touchdownSub = vx::Subscription(PlanetObject::OnRocketTouchdown, [this](PlanetObject& planet) {
        SetTarget(&planet.transform(), kLandedCameraOffset, 1.0f, 1.0f);
    });
}

void WorldCamera::OnEnable() {
    m_lastBoostSub =
        vx::Subscription(OperateManager::OnLastBoostUsed, [this] { OnLastBoostUsed(); });
}

void WorldCamera::OnDisable() {
    m_lastBoostSub.Reset();
}

void WorldCamera::Start() {
    if (IsDuplicate()) return;
    m_camera = GetComponent<vx::Camera>();
    vx::Transform& self = transform();
    vx::GameObject* node = vx::GameObject::Create("CameraMoveNode", self.Parent());
    node->transform().SetPosition(self.Position());
    self.SetParent(&node->transform(), true);
    m_moveNode = node;
    if (vx::Transform* ship = SpaceshipMasterNode()) m_targetTransform = &ship->gameObject();
    m_targetOffset = glm::vec3(0, 0, kFlightDepth);
    if (m_camera) m_targetFOV = m_camera->fieldOfView;
    if (Constants::AccessingSolarSystem) {
        glm::vec3 p = node->transform().Position();
        p.z = kGalaxyDepth;
        node->transform().SetPosition(p);
    }
}

void WorldCamera::FixedUpdate() {
    if (m_debugStop || !m_moveNode) return;
    vx::Transform* target = Target();
    if (!target) return;
    const float dt = vx::Time::DeltaTime();
    const glm::vec3 p = target->Position() + m_targetOffset;
    float zTarget = p.z;
    const OperateManager::State s = OperateManager::_State;
    if ((s == OperateManager::State::Flying || s == OperateManager::State::Boosting) &&
        target == SpaceshipMasterNode())
        zTarget = kFlightDepth;
    glm::vec3 aim(p.x, p.y, zTarget);
    if (s == OperateManager::State::WaitingForIgnition) {
        FramePadRocket(aim);
        FramePadRocketBesideShop(aim);
    }
    if (s == OperateManager::State::Landing || s == OperateManager::State::Landed)
        FrameLandedRocket(aim);
    vx::Transform& node = m_moveNode->transform();
    const glm::vec3 c = node.Position();
    node.SetPosition(glm::vec3(Lerp(c.x, aim.x, dt * m_moveXYSpeed),
                               Lerp(c.y, aim.y, dt * m_moveXYSpeed),
                               Lerp(c.z, aim.z, dt * m_moveZSpeed)));
    if (m_camera) m_camera->fieldOfView = Lerp(m_camera->fieldOfView, m_targetFOV, dt * kFovRate);
}

void WorldCamera::LateUpdate() {
    // After the physics has moved the rocket this frame, before the frame is drawn.
    if (m_debugStop) return;
    KeepRocketUnderTexts();
}

// The rocket's drawn box (its pods and capsule, not the pieces it dropped).
bool WorldCamera::RocketBox(glm::vec3& low, glm::vec3& high) const {
    vx::GameObject* rocket = ShownRocket();
    if (!rocket) return false;
    const PartBoxes* parts = RocketParts(*rocket);
    const WorldBox box = parts ? parts->Exact() : ActiveRenderersBounds(m_parts.Of(*rocket));
    if (!box.valid) return false;
    low = box.min;
    high = box.max;
    return true;
}

vx::GameObject* WorldCamera::ShownRocket() const {
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    Vesselship* ship = sm ? sm->Spaceship() : nullptr;
    if (!ship || !ship->gameObject().ActiveInHierarchy()) return nullptr;
    return &ship->gameObject();
}

const PartBoxes* WorldCamera::RocketParts(vx::GameObject& rocket) const {
    return m_partBoxes.Follow(rocket, m_parts.Of(rocket)) ? &m_partBoxes : nullptr;
}

float WorldCamera::HalfViewHeightAt(float distance) const {
    const float fov = m_camera ? m_camera->fieldOfView : 60.0f;
    return distance * std::tan(glm::radians(fov * 0.5f));
}

// On the pad a tall rocket (up to ten pods) would reach the best score and "tap to start" above
// it or go down behind the shop's middle column: the camera stands back just enough to show it
// whole between them. Where the screen is too short for that the rocket stands beside the column
// (below) and only the texts bound it, its foot where it would be.
void WorldCamera::FramePadRocket(glm::vec3& aim) const {
    glm::vec3 low, high;
    if (!RocketBox(low, high)) return;
    const float depth = std::abs(kFlightDepth);
    const float hh = HalfViewHeightAt(depth);
    const float bottom = 0.5f + (low.y - aim.y) / (2 * hh);  // viewport heights
    const float top = 0.5f + (high.y - aim.y) / (2 * hh);
    const float allowed = ScreenLayout::ViewportYBelowTop(ScreenLayout::kPadTextReserve);
    const float floor = ScreenLayout::PadRocketFitsAboveShop()
        ? std::max(bottom, ScreenLayout::ViewportYAboveBottom(ScreenLayout::kShopReserve))
        : bottom;
    if ((top <= allowed && bottom >= floor) || allowed <= floor + 0.05f) return;
    // The half height needed, never closer than the flight's depth.
    const float wide = std::max(hh, (high.y - low.y) / (2 * (allowed - floor)));
    aim.y = low.y - (2 * floor - 1) * wide;
    aim.z = 0.5f * (low.z + high.z) - wide / std::tan(glm::radians((m_camera ? m_camera->fieldOfView : 60.0f) * 0.5f));
}

// On a short screen the shop's middle column reaches up to the pad's texts: the camera moves
// left so the rocket stands to the right of the column, where nothing covers it.
void WorldCamera::FramePadRocketBesideShop(glm::vec3& aim) const {
    if (ScreenLayout::PadRocketFitsAboveShop()) return;
    glm::vec3 low, high;
    if (!RocketBox(low, high)) return;
    const glm::vec2 canvas = vx::Canvas::Size();
    if (canvas.x <= 0 || canvas.y <= 0) return;
    const float distance = 0.5f * (low.z + high.z) - aim.z;
    if (distance <= 1.0f) return;
    const float halfWidth = HalfViewHeightAt(distance) * canvas.x / canvas.y;
    aim.x = 0.5f * (low.x + high.x) - ScreenLayout::kPadRocketBeside / (canvas.x * 0.5f) * halfWidth;
}

// Landed: the rocket and the whole planet it came down on go between the results above and the
// game-over card below (with room for the landing bonus over the rocket where the screen is tall
// enough): the camera stands back as far as that takes, never closer than it is.
void WorldCamera::FrameLandedRocket(glm::vec3& aim) const {
    PlanetManager* planets = PlanetManager::Instance();
    PlanetObject* planet = planets ? planets->LandingPlanet() : nullptr;
    glm::vec3 low, high;
    if (!planet || !RocketBox(low, high)) return;
    const glm::vec3 centre = planet->transform().Position();
    const float radius = planet->WorldRadius();
    const float bottomWorld = std::min(low.y, centre.y - radius);
    const float topWorld = std::max(high.y, centre.y + radius);
    const float top = ScreenLayout::ViewportYBelowTop(
        ScreenLayout::kResultsReserve +
        (ScreenLayout::LandingBonusFitsAbove() ? ScreenLayout::kLandingBonusAbove : 0.0f));
    const float bottom = ScreenLayout::ViewportYAboveBottom(ScreenLayout::kGameOverPanelReserve);
    if (top <= bottom + 0.02f) return;
    const float tanHalf = std::tan(glm::radians((m_camera ? m_camera->fieldOfView : 60.0f) * 0.5f));
    const float needed = (topWorld - bottomWorld) / (2 * (top - bottom)) / tanHalf;
    aim.z = std::min(aim.z, centre.z - needed);
    const float hh = HalfViewHeightAt(centre.z - aim.z);
    aim.y = 0.5f * (bottomWorld + topWorld) - (top + bottom - 1) * hh;
}

// In flight the rocket stays under the score; from the last pod on (the descent, the landing,
// the game over) under the results too, so the score, the landing bonus and the earnings never
// sit on the rocket or the planet it lands on. Held every step, not smoothed, since a boost
// outruns the camera's glide.
void WorldCamera::KeepRocketUnderTexts() {
    using State = OperateManager::State;
    const State s = OperateManager::_State;
    if (s == State::WaitingForIgnition || !m_camera || !m_moveNode) return;
    vx::GameObject* rocket = ShownRocket();
    if (!rocket) return;
    const bool results = s == State::Landing || s == State::Landed || m_pulledBack;
    const float bonus = ScreenLayout::LandingBonusFitsAbove() ? ScreenLayout::kLandingBonusAbove : 0.0f;
    const float reserve = results ? ScreenLayout::kResultsReserve + bonus : ScreenLayout::kScoreReserve;
    const float allowed = ScreenLayout::ViewportYBelowTop(reserve);
    const glm::vec3 eye = m_camera->transform().Position();
    const float tanHalf = std::tan(glm::radians(m_camera->fieldOfView * 0.5f));
    // The camera's lowest height for a box's top and near side (its corners nearest the camera
    // show highest); none is kept when the near side is that close.
    const auto lowestEye = [&](float top, float nearSide, float& lowest) {
        const float distance = nearSide - eye.z;
        if (distance <= 1.0f) return false;
        lowest = top - (2 * allowed - 1) * (distance * tanHalf);
        return true;
    };
    WorldBox box;
    if (const PartBoxes* parts = RocketParts(*rocket)) {
        // Most frames the rocket is well under the texts, which a box sure to hold it tells
        // without carrying each of its parts: the rocket's top is under that box's top, its near
        // side between the box's two sides. Each step of lowestEye only grows (or only shrinks)
        // as its input does, also rounded, so where the box passes at both sides the rocket
        // passes too.
        const WorldBox hold = parts->Holding();
        float atNear, atFar;
        if (hold.valid && lowestEye(hold.max.y, hold.min.z, atNear) &&
            lowestEye(hold.max.y, hold.max.z, atFar) && eye.y >= std::max(atNear, atFar))
            return;
        box = parts->Exact();
    } else {
        box = ActiveRenderersBounds(m_parts.Of(*rocket));
    }
    float lowest;
    if (!box.valid || !lowestEye(box.max.y, box.min.z, lowest) || eye.y >= lowest) return;
    vx::Transform& node = m_moveNode->transform();
    node.SetPosition(node.Position() + glm::vec3(0, lowest - eye.y, 0));
}

void WorldCamera::OnLastBoostUsed() {
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    Vesselship* rocket = sm ? sm->Spaceship() : nullptr;
    if (rocket) m_targetTransform = &rocket->gameObject();
    m_targetOffset = glm::vec3(0, 0, kPullBackDepth);
    m_pulledBack = true;
    m_moveXYSpeed *= 0.5f;
    m_moveZSpeed = 1.0f;
}

void WorldCamera::SetTarget(vx::Transform* target, const glm::vec3& offset, float xySpeed,
                            float zSpeed) {
    m_targetTransform = target ? &target->gameObject() : nullptr;
    m_targetOffset = offset;
    m_moveXYSpeed = xySpeed;
    m_moveZSpeed = zSpeed;
}

void WorldCamera::SetPosition(const glm::vec3& position) {
    if (m_moveNode) m_moveNode->transform().SetPosition(position);
}

void WorldCamera::OnLoadGalaxy() {
    if (vx::Transform* ship = SpaceshipMasterNode()) m_targetTransform = &ship->gameObject();
    m_targetOffset = glm::vec3(0, 0, kGalaxyDepth);
    m_moveZSpeed = kGalaxyZSpeed;
}

void WorldCamera::SetBGColor(const glm::vec4& color) {
    if (vx::Camera* c = m_camera ? m_camera.Get() : GetComponent<vx::Camera>())
        c->backgroundColor = color;
}

void WorldCamera::SetBGTopColor(const glm::vec4& color) {
    if (vx::Camera* c = m_camera ? m_camera.Get() : GetComponent<vx::Camera>())
        c->backgroundTopColor = color;
}

float WorldCamera::NormalizedViewTop() const {
    const float h = PlanetManager::LastPlanetHeight;
    const vx::Camera* c = m_camera ? m_camera.Get() : nullptr;
    if (!c || h == 0) return NormalizedWorldPosition();
    const glm::vec3 p = c->transform().Position();
    const float halfHeight = std::abs(p.z) * std::tan(glm::radians(c->fieldOfView * 0.5f));
    return (p.y + halfHeight) / h;
}

void WorldCamera::Shake(const CameraShakeValues& values) {
    if (values.Power <= 0 || values.Time <= 0) return;
    StartSequence(ShakeCamera(values));
}

vx::Sequence WorldCamera::ShakeCamera(CameraShakeValues values) {
    float t = 0;
    const glm::vec3 o = transform().LocalPosition();
    while (t <= 1.0f) {
        const float d = 1.0f - t;
        const float x = vx::TrueRandom::Range(-values.Power, values.Power);
        const float y = vx::TrueRandom::Range(-values.Power, values.Power);
        const float z = vx::TrueRandom::Range(-values.Power, values.Power);
        transform().SetLocalPosition(o + glm::vec3(x, y, z) * d);
        t += vx::Time::DeltaTime() / values.Time;
        // Holds still while the game is paused and resumes with it.
        co_await vx::NextFrame{};
        co_await vx::WaitUntil{[] { return vx::Time::TimeScale() > 0; }};
    }
    transform().SetLocalPosition(o);
}
