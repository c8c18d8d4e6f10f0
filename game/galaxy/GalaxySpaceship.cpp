/*
 * Flies the ship with physics forces. Launch gives one push and starts LaunchSequence, which
 * changes m_gravityForce, m_flyForce and the drag over about ten seconds while FixedUpdate applies
 * forces at each physics step. Once Steering turns true, FixedUpdate sets the velocity directly
 * instead. Land stops both and hides the ship.
 */
#include "game/galaxy/GalaxySpaceship.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/frame/Constants.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/galaxy/GalaxySolarSystemStar.h"
#include "game/galaxy/GalaxySpaceshipSFX.h"

namespace {
constexpr float kUpPush = 50.0f;
constexpr float kPullRampSeconds = 5.0f;
constexpr float kThrustFadeSeconds = 5.0f;
constexpr float kTurnRate = 90.0f;

// The rotation whose forward axis is `forward` with the world up kept up (left-handed).
glm::quat Heading(const glm::vec3& forward) {
    const glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(glm::vec3(0, 1, 0), f);
    // A vertical heading is parallel to world up and makes the cross product vanish, so the x axis
    // stands in as right. A zero vector has no direction at all, which is why FixedUpdate checks
    // the speed before calling.
    if (glm::length(r) < 1e-4f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, glm::cross(f, r), f)));
}
}  // namespace

void GalaxySpaceship::Awake() {
    m_rb = GetComponent<vx::Rigidbody>();
    m_sfx = GetComponent<GalaxySpaceshipSFX>();
}

void GalaxySpaceship::SetPosition(const glm::vec3& position) {
    transform().SetPosition(position);
    if (m_rb) {
        m_rb->SetVelocity(glm::vec3(0));
        m_rb->MovePosition(position);
    }
}

void GalaxySpaceship::Launch() {
    LaunchWithHeading(Constants::GetTrueRandomFloat(0, 360));
}

void GalaxySpaceship::LaunchWithHeading(float degrees) {
    if (m_launchFX) m_launchFX->Play();
    if (m_sfx) m_sfx->OnLaunch();
    transform().SetRotation(glm::quat(glm::radians(glm::vec3(0, degrees, 0))));
    if (m_rb) {
        // Land leaves the body kinematic, and a kinematic body does not respond to forces, so this
        // must come before AddForce.
        m_rb->SetIsKinematic(false);
        m_rb->SetDrag(0);
        m_rb->AddForce(transform().Forward() * m_launchForce + glm::vec3(0, 1, 0) * kUpPush);
    }
    m_flying = true;
    m_flightSeconds = 0;
    StartSequence(LaunchSequence());
}

vx::Sequence GalaxySpaceship::LaunchSequence() {
    const float g = m_gravityForce;
    for (float t = 0; t <= 1; t += vx::Time::DeltaTime() / kPullRampSeconds) {
        m_gravityForce = g * t;
        co_await vx::NextFrame{};
    }
    // The loop can end a little short of t = 1, so the exact starting value is put back.
    m_gravityForce = g;
    const float f = m_flyForce;
    for (float t = 0; t <= 1; t += vx::Time::DeltaTime() / kThrustFadeSeconds) {
        if (m_rb) m_rb->SetDrag(t);
        m_flyForce = f * (1 - t);
        co_await vx::NextFrame{};
    }
    if (m_rb) m_rb->SetDrag(1);
    m_flyForce = 0;
}

void GalaxySpaceship::FixedUpdate() {
    if (!m_flying || !m_rb || m_rb->IsKinematic()) return;
    const float dt = vx::Time::FixedDeltaTime();
    m_flightSeconds += dt;
    const glm::vec3 v = m_rb->Velocity();
    if (m_rotateNode && glm::length(v) > 1e-3f) {
        const glm::quat look = Heading(v);
        m_rotateNode->transform().SetRotation(
            glm::slerp(m_rotateNode->transform().Rotation(), look, std::min(1.0f, dt * kTurnRate)));
    }
    GalaxySolarSystemManager* manager = GalaxySolarSystemManager::Instance();
    if (!manager) return;
    if (Steering()) {
        // The pull missed for a whole minute: head straight for the nearest new system.
        if (GalaxySolarSystemStar* target = manager->NearestUndiscovered(transform().Position())) {
            const glm::vec3 to = target->transform().Position() - transform().Position();
            const float d = glm::length(to);
            // Capping the speed at d / dt stops one step from overshooting: with 0.04 left and dt
            // 0.02 the speed is 2, not 4.
            if (d > 1e-4f) m_rb->SetVelocity(to / d * std::min(m_steerSpeed, d / dt));
        }
        // Pull and thrust are skipped while steering, even if no target was found.
        return;
    }
    for (const glm::vec3& f : manager->CalculateGravityForces(transform().Position()))
        m_rb->AddForce(f);
    m_rb->AddForce(transform().Forward() * m_flyForce);
}

void GalaxySpaceship::Land() {
    m_flying = false;
    if (m_sfx) m_sfx->OnLand();
    if (m_rb) {
        m_rb->SetVelocity(glm::vec3(0));
        m_rb->SetIsKinematic(true);
    }
    StopAllSequences();
    gameObject().SetActive(false);
}
