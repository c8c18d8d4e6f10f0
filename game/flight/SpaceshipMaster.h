#pragma once
// The physical rocket: carries the rigid body and the assembled Vesselship as its child, places
// the rocket on the pad, applies the climb and boost forces each physics step, turns the rocket
// towards its motion, raises the drag after the last pod, and carries out the three endings of a
// flight. The decisions belong to OperateManager; this component executes them.

#include <glm/glm.hpp>
#include <optional>
#include <string_view>

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/flight/BoostRankValue.h"

class Vesselship;
namespace vx {
class Rigidbody;
}

class SpaceshipMaster : public vx::Component {
public:
    enum class FlightEndCause : int { None = 0, Landed = 1, Exploded = 2, StayedInSpace = 3 };
    static std::string_view EndCauseName(FlightEndCause cause);

    static inline vx::Event<> OnLaunched;
    static inline vx::Event<FlightEndCause> OnFlightEnded;

    // Settings (scene values; the builder sets them). The rigid body's mass, drag, angular drag
    // and gravity are set on m_rb's component.
    float m_landingForce = 0;
    vx::AnimationCurve m_ignitionRotateCurve;  // over ignition progress 0..1
    float m_ignitionTime = 2;                  // seconds, at least 1
    float m_rotationSpeedMultiplier = 1;

    // The assembled rocket, a child of this object.
    Vesselship* Spaceship() const { return m_spaceship.Get(); }

    glm::vec3 Position() const;
    glm::vec3 Velocity() const;
    float Speed() const;
    float Altitude() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void FixedUpdate() override;

    void Initialize();
    void SetPodCount(int count);
    void AlignToLaunchPosition();
    void Launch();
    void AddForce(const glm::vec3& force);
    void StartBoost(float force, BoostRankValue::RankValue rank);
    void EndBoost();
    void StayInSpace();
    void Explode();
    void OnLand(vx::GameObject* collidedObject);

    // Inspection (tests, automation).
    vx::Rigidbody* Body() const { return m_rb.Get(); }
    float FlyTimer() const { return m_flyTimer; }
    float RotationSpeed() const { return m_rotationSpeed; }
    bool Rotates() const { return m_rotate; }
    float BoostForce() const { return m_boostForce; }
    int DiscoveredIndex() const { return m_discoveredIndex; }
    glm::vec3 LaunchPosition() const { return m_launchPosition; }
    // Astronaut figures that have walked out onto the planet so far.
    int SpawnedAstronauts() const { return m_spawnedAstronauts; }

    // The climb thrust for a unit direction d, curve value c, step dt and discovery index.
    static glm::vec3 FlyForceFor(const glm::vec3& d, float curveValue, float dt,
                                 int discoveredIndex);
    static glm::vec3 BoostForceFor(const glm::vec3& d, float boostForce, float dt);

private:
    void InstantiateShip();
    void RealignPivot();
    void RealignPivotToBottom();
    void MovePivotTo(const glm::vec3& point);
    void RotateTowardsVelocity();
    void Fly();
    void Boost();
    void AddRandomTorque();
    void OnLastBoostUsed();
    glm::vec3 DirectionToNextPlanet() const;

    vx::Sequence EvaluateIgnition();
    vx::Sequence DragIncrease();
    vx::Sequence SpawnAstronauts(vx::Ref<vx::GameObject> planet);

    vx::Ref<Vesselship> m_spaceship;
    float m_startAltitude = 0;
    vx::Ref<vx::Rigidbody> m_rb;
    float m_boostForce = 0;
    glm::vec3 m_launchPosition{0};
    float m_rotationSpeed = 0;
    float m_flyTimer = 0;
    bool m_rotate = true;
    int m_discoveredIndex = 0;
    bool m_initialized = false;
    int m_spawnedAstronauts = 0;
    vx::Subscription m_lastBoostSub;
};
