#include "game/flight/WorldCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/platform/TrueRandom.h"
#include "engine/render/Camera.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/Vesselship.h"
#include "game/galaxy/Constants.h"
#include "game/solarsystem/PlanetManager.h"

namespace {
constexpr float kGalaxyDepth = -150.0f;
constexpr float kGalaxyZSpeed = 4.0f;
constexpr float kFovRate = 0.5f;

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
    vx::Transform& node = m_moveNode->transform();
    const glm::vec3 c = node.Position();
    node.SetPosition(glm::vec3(Lerp(c.x, p.x, dt * m_moveXYSpeed),
                               Lerp(c.y, p.y, dt * m_moveXYSpeed),
                               Lerp(c.z, zTarget, dt * m_moveZSpeed)));
    if (m_camera) m_camera->fieldOfView = Lerp(m_camera->fieldOfView, m_targetFOV, dt * kFovRate);
}

void WorldCamera::OnLastBoostUsed() {
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    Vesselship* rocket = sm ? sm->Spaceship() : nullptr;
    if (rocket) m_targetTransform = &rocket->gameObject();
    m_targetOffset = glm::vec3(0, 0, kPullBackDepth);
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
