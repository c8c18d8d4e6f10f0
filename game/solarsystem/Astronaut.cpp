#include "game/solarsystem/Astronaut.h"

#include <glm/gtx/quaternion.hpp>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/frame/Constants.h"
#include "game/solarsystem/PlanetLayer.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"

namespace {
constexpr float kRayLift = 0.1f;  // start just above the feet so the ray begins outside
constexpr float kWalkStepWait = 0.05f;
constexpr float kTurnDamping = 0.99f;

// The shortest-arc rotation taking `from` onto `to` (both unit length).
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
    const float d = glm::dot(from, to);
    if (d < -0.9999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 0, 1), from);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    return glm::rotation(from, to);
}
}  // namespace

void Astronaut::Start() {
    transform().SetLocalScale(transform().LocalScale() * Constants::GetTrueRandomFloat(1.0f, 1.4f));
}

void Astronaut::Update() {
    if (!(m_moveSpeed > 0)) {
        // Standing or floating (most figures, on every planet) it has nothing to do per frame:
        // it stays out of the frame's Update until it walks again.
        LeaveUpdate();
        return;
    }
    transform().Translate(glm::vec3(0, 0, m_moveSpeed * vx::Time::DeltaTime()), vx::Space::Self);
}

void Astronaut::Move(float speed) {
    m_moveSpeed = speed;
    // Back from the next Update step (figures are told to walk by sequences and as they are made,
    // never by another component's Update, which would have it miss that frame's step).
    if (speed > 0) RejoinUpdate();
    if (m_animator) m_animator->Play(m_walkClip);
}

void Astronaut::Stop() {
    m_moveSpeed = 0;
    if (m_animator) m_animator->Play(m_idleClip);
}

void Astronaut::Float() {
    m_moveSpeed = 0;
    if (m_animator) m_animator->Play(m_floatClip);
}

void Astronaut::OnLand() {
    StartSequence(LandSequence());
}

bool Astronaut::StandOnSurface(const glm::vec3& centre, float heading, bool keepRotation) {
    vx::Transform& t = transform();
    const glm::vec3 origin = t.Position() + t.Up() * kRayLift;
    const glm::vec3 dir = centre - origin;
    if (glm::length(dir) < 1e-5f) return false;
    vx::RaycastHit hit;
    if (!vx::Physics::Raycast(origin, dir, kSurfaceRay, PlanetLayer::Mask(), &hit)) return false;
    if (!keepRotation) {
        t.SetRotation(FromToRotation(glm::vec3(0, 1, 0), hit.normal));
        t.Rotate(glm::vec3(0, heading, 0), vx::Space::Self);
    }
    t.SetPosition(hit.point);
    return true;
}

vx::Sequence Astronaut::LandSequence() {
    Move(1.0f);
    const float w = Constants::GetTrueRandomFloat(0.5f, 2.0f);
    float t = 0;
    float h = Constants::GetTrueRandomFloat(0.0f, 360.0f);
    float r = Constants::GetTrueRandomFloat(-5.0f, 5.0f);
    while (t <= 1.0f) {
        PlanetManager* pm = PlanetManager::Instance();
        if (PlanetObject* planet = pm ? pm->LandingPlanet() : nullptr)
            StandOnSurface(planet->transform().Position(), h, false);
        h += r;
        r *= kTurnDamping;
        // One frame time per 0.05 s step: the walk lasts about w × 0.05 / frame time.
        t += vx::Time::DeltaTime() / w;
        co_await vx::WaitSeconds{kWalkStepWait};
    }
    Stop();
}

void Astronaut::AlignToPlanet(vx::Transform& target) {
    transform().Rotate(glm::vec3(0, Constants::GetTrueRandomFloat(0.0f, 360.0f), 0),
                       vx::Space::Self);
    StandOnSurface(target.Position(), 0, true);
}
