/*
 * Flies the rocket from the pad to its end. Initialize builds the model under this object and
 * seats it on the launch point, Launch starts the ignition sequence, and FixedUpdate then pushes
 * towards the next planet according to the OperateManager state, while Update turns the nose along
 * the velocity. The last boost starts a rising drag and, outside planet range, gives the rocket up
 * to float. OnLand, StayInSpace and Explode report the end through OnFlightEnded. The pivot is
 * moved to the model's centre or bottom as needed, without moving the model itself.
 */
#include "game/flight/SpaceshipMaster.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/OperateManager.h"
#include "game/flight/PusherMeter.h"
#include "game/flight/SpaceshipFX.h"
#include "game/flight/SpaceshipSFX.h"
#include "game/flight/Vesselship.h"
#include "game/frame/Constants.h"
#include "game/frame/GameSave.h"
#include "game/solarsystem/Astronaut.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/solarsystem/VisualFX.h"

namespace {

using State = OperateManager::State;

constexpr float kDragInRange = 0.75f;
constexpr float kDragGivenUp = 1.5f;
constexpr float kDragRiseSeconds = 5.5f;
constexpr float kRandomTorque = 0.2f;
constexpr float kLandLift = 2.0f;  // out of the surface before the ray looks for it
constexpr float kLandRay = 10.0f;
constexpr float kLandSink = 0.05f;  // into the surface, so the feet do not float
constexpr float kWalkOutDelay = 3.5f;
constexpr float kWalkOutGap = 0.3f;
constexpr int kMaxWalkingOut = 50;
constexpr float kWalkerScale = 1.5f;

// The rotation whose forward axis is `forward` and whose up axis leans to `up` (left-handed,
// like the Transform). When the two are parallel the current up is used instead.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up, const glm::quat& current) {
    // The forward vector must not be zero, or normalizing it gives NaN; RotateTowardsVelocity
    // checks the speed before calling.
    const glm::vec3 f = glm::normalize(forward);
    // Up cross forward gives right in this handedness: (0,1,0) x (0,0,1) = (1,0,0).
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-4f) r = glm::cross(current * glm::vec3(0, 1, 0), f);
    // Last resort when the current up is parallel to forward too. For a forward of (0,1,0) it
    // gives a right of (1,0,0).
    if (glm::length(r) < 1e-4f) r = glm::cross(glm::vec3(0, 0, -1), f);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    // The matrix columns are right, up and forward, the images of the local x, y and z axes.
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

// Looks on the object itself and then up its parents, so a collider on a child of a planet still
// finds it. Null when there is no planet.
PlanetObject* PlanetOf(vx::GameObject* go) {
    if (!go) return nullptr;
    if (auto* p = go->GetComponent<PlanetObject>()) return p;
    return go->GetComponentInParent<PlanetObject>();
}

}  // namespace

std::string_view SpaceshipMaster::EndCauseName(FlightEndCause cause) {
    switch (cause) {
        case FlightEndCause::None:
            return "None";
        case FlightEndCause::Landed:
            return "Landed";
        case FlightEndCause::Exploded:
            return "Exploded";
        case FlightEndCause::StayedInSpace:
            return "StayedInSpace";
    }
    return "None";
}

// Sideways parts of the direction weigh more than the climb, so the path bends towards the planet
// sooner. The discovered index adds 7% each: index 2 gives a factor of 1.14. The step time is
// already multiplied in, so the result must be applied once per physics step.
glm::vec3 SpaceshipMaster::FlyForceFor(const glm::vec3& d, float curveValue, float dt,
                                       int discoveredIndex) {
    return glm::vec3(2.25f * d.x, d.y, 1.5f * d.z) * (curveValue * Constants::FlyForce) * dt *
           (1.0f + 0.07f * float(discoveredIndex));
}

// For d = (0.6, 0.8, 0), a force of 10 and a step of 0.02 this gives (0.36, 0.16, 0): the push
// leans more to the side than the direction does.
glm::vec3 SpaceshipMaster::BoostForceFor(const glm::vec3& d, float boostForce, float dt) {
    return glm::vec3(3.0f * d.x, d.y, 3.0f * d.z) * boostForce * dt;
}

glm::vec3 SpaceshipMaster::Position() const {
    return transform().Position();
}
glm::vec3 SpaceshipMaster::Velocity() const {
    return m_rb ? m_rb->Velocity() : glm::vec3(0);
}
float SpaceshipMaster::Speed() const {
    return glm::length(Velocity());
}
// Height of the pivot above where it was when the rocket was last seated on the pad, so it is 0
// right after AlignToLaunchPosition.
float SpaceshipMaster::Altitude() const {
    return Position().y - m_startAltitude;
}

void SpaceshipMaster::Awake() {
    m_rotate = true;
    m_rb = vx::Ref<vx::Rigidbody>(GetComponent<vx::Rigidbody>());
    if (m_ignitionTime < 1.0f) {
        // The round controller shows the boost meter one second before ignition ends.
        vx::Log::Warning("SpaceshipMaster: ignition time below 1 second; using 1");
        m_ignitionTime = 1.0f;
    }
}

// Subscribed only while enabled, so a rocket that has been deactivated does not react to the last
// boost.
void SpaceshipMaster::OnEnable() {
    m_lastBoostSub =
        vx::Subscription(OperateManager::OnLastBoostUsed, [this] { OnLastBoostUsed(); });
}

void SpaceshipMaster::OnDisable() {
    m_lastBoostSub.Reset();
}

void SpaceshipMaster::Initialize() {
    if (m_initialized) return;
    // Set before the build, so a failed build is not tried again by a second call.
    m_initialized = true;
    m_rb = vx::Ref<vx::Rigidbody>(GetComponent<vx::Rigidbody>());
    if (!m_rb) vx::Log::Error("SpaceshipMaster: no rigid body on the rocket");
    // Read before AlignToLaunchPosition moves the pivot to the model's centre; later pod changes
    // still seat the rocket on this original point.
    m_launchPosition = Position();
    m_discoveredIndex = GameSave::GetDiscoveredSeqIndex(GameSave::GetCurrentSolarSystemIndex());
    InstantiateShip();
    if (!m_spaceship) return;
    AlignToLaunchPosition();
    // Comes after the alignment because the effects are placed from the model's bounds.
    if (m_spaceship->FX) m_spaceship->FX->Initialize();
}

// On failure m_spaceship stays empty, which the other methods test before they touch the model.
void SpaceshipMaster::InstantiateShip() {
    VesselLibrary* library = VesselLibrary::Instance();
    const vx::Prefab model = library ? library->GetCurrentSpaceshipModel() : vx::Prefab();
    if (!model) {
        vx::Log::Error("SpaceshipMaster: no rocket model to build");
        return;
    }
    vx::GameObject* copy = vx::Instantiate(model, Position(), glm::quat(1, 0, 0, 0), &transform());
    Vesselship* ship = copy ? copy->GetComponent<Vesselship>() : nullptr;
    if (!ship) {
        vx::Log::Error("SpaceshipMaster: the rocket model has no Vesselship");
        // The copy already hangs under this object, so it is removed rather than left in the scene
        // without a controller.
        if (copy) vx::GameObject::Destroy(copy);
        return;
    }
    m_spaceship = vx::Ref<Vesselship>(ship);
    ship->Initialize();
}

void SpaceshipMaster::SetPodCount(int count) {
    if (!m_spaceship) return;
    m_spaceship->SetPodCount(count);
    // Another pod count can change the model's length, so its bottom is brought back to the pad
    // and the pivot to its new centre.
    AlignToLaunchPosition();
}

void SpaceshipMaster::AlignToLaunchPosition() {
    if (!m_spaceship) return;
    const glm::vec3 bottom = m_spaceship->GetBoundsBottom();
    vx::Transform& rocket = m_spaceship->transform();
    // Moves the model by the gap between its bottom and the pad: a bottom at y = -3 with the pad
    // at 0 lifts it by 3.
    rocket.SetPosition(rocket.Position() + (m_launchPosition - bottom));
    RealignPivot();
    // Taken after the pivot has moved, since Altitude measures the pivot.
    m_startAltitude = Position().y;
}

// The model is detached, the pivot moved, and the model attached again with its world placement
// kept. Moving the pivot with the model still attached would carry the model along.
void SpaceshipMaster::MovePivotTo(const glm::vec3& point) {
    if (!m_spaceship) return;
    vx::Transform& rocket = m_spaceship->transform();
    rocket.SetParent(nullptr, true);
    transform().SetPosition(point);
    rocket.SetParent(&transform(), true);
}

void SpaceshipMaster::RealignPivot() {
    if (m_spaceship) MovePivotTo(m_spaceship->GetBoundsCenter());
}

void SpaceshipMaster::RealignPivotToBottom() {
    if (m_spaceship) MovePivotTo(m_spaceship->GetBoundsBottom());
}

// Does not set the Igniting state; FixedUpdate gives no thrust until the state is Igniting or
// Flying. The sequence started here sets Flying when ignition ends.
void SpaceshipMaster::Launch() {
    if (!m_spaceship) {
        vx::Log::Error("SpaceshipMaster: launch without a rocket");
        return;
    }
    m_spaceship->OnLaunch();
    if (m_spaceship->SFX) {
        m_spaceship->SFX->OnIgnition();
        m_spaceship->SFX->StartEngineThrust();
    }
    StartSequence(EvaluateIgnition());
    OnLaunched.Invoke();
}

// Runs m_flyTimer from 0 to 1 over the ignition time: with 2 seconds and frames of 0.02 it grows
// by 0.01 a frame. Fly reads the same timer for its thrust, so it is left at exactly 1 for the
// rest of the flight.
vx::Sequence SpaceshipMaster::EvaluateIgnition() {
    m_flyTimer = 0;
    while (true) {
        if (m_flyTimer >= 1) {
            m_flyTimer = 1;
            OperateManager::SetState(State::Flying);
            co_return;
        }
        m_rotationSpeed = m_ignitionRotateCurve.Evaluate(m_flyTimer) * m_rotationSpeedMultiplier;
        m_flyTimer += vx::Time::DeltaTime() / m_ignitionTime;
        co_await vx::NextFrame{};
    }
}

void SpaceshipMaster::Update() {
    if (m_rotate) RotateTowardsVelocity();
}

void SpaceshipMaster::RotateTowardsVelocity() {
    if (!OperateManager::FlightOnGoing()) return;
    // While landing, the nose follows the motion only within planet range; otherwise the rocket
    // keeps its attitude.
    if (OperateManager::_State == State::Landing) {
        PlanetManager* planets = PlanetManager::Instance();
        if (!planets || !planets->IsWithinPlanetRange()) return;
    }
    const glm::vec3 v = Velocity();
    // Almost at rest the velocity has no usable direction.
    if (glm::length(v) < 1e-4f) return;
    vx::Transform& t = transform();
    const glm::quat current = t.Rotation();
    const glm::quat target = LookRotation(v, glm::vec3(0, 1, 0), current);
    // The share of the remaining turn made this frame: a speed of 4 and a frame of 0.02 give 0.08.
    // The clamp keeps a long frame from turning past the target.
    const float f = std::clamp(m_rotationSpeed * vx::Time::DeltaTime(), 0.0f, 1.0f);
    t.SetRotation(glm::normalize(glm::slerp(current, target, f)));
}

glm::vec3 SpaceshipMaster::DirectionToNextPlanet() const {
    PlanetManager* planets = PlanetManager::Instance();
    PlanetObject* next = planets ? planets->NextPlanet() : nullptr;
    if (!next) return glm::vec3(0, 1, 0);  // no planets: straight up
    const glm::vec3 to = next->FlyByPosition - Position();
    const float len = glm::length(to);
    // A rocket practically on the point goes straight up, which avoids dividing by zero.
    return len > 1e-5f ? to / len : glm::vec3(0, 1, 0);
}

// The forces contain the fixed step, so they are applied here and not in Update. States outside
// these three get no push.
void SpaceshipMaster::FixedUpdate() {
    if (!m_spaceship) return;
    switch (OperateManager::_State) {
        case State::Igniting:
        case State::Flying:
            Fly();
            break;
        case State::Boosting:
            Boost();
            break;
        default:
            break;
    }
}

void SpaceshipMaster::Fly() {
    AddForce(FlyForceFor(DirectionToNextPlanet(), m_ignitionRotateCurve.Evaluate(m_flyTimer),
                         vx::Time::FixedDeltaTime(), m_discoveredIndex));
}

void SpaceshipMaster::Boost() {
    AddForce(BoostForceFor(DirectionToNextPlanet(), m_boostForce, vx::Time::FixedDeltaTime()));
}

void SpaceshipMaster::AddForce(const glm::vec3& force) {
    // Checked here for both kinds of push, so none is added once the flight is over.
    if (!OperateManager::FlightOnGoing() || !m_rb) return;
    m_rb->AddForce(force, vx::ForceMode::Acceleration);
}

// Only stores the force; Boost applies it in the physics steps while the state is Boosting. The
// pod is used before the pivot is realigned, so the pivot lands on the centre of what remains, and
// the effects start after that.
void SpaceshipMaster::StartBoost(float force, BoostRankValue::RankValue rank) {
    m_boostForce = force;
    if (!m_spaceship) return;
    m_spaceship->UsePod();
    RealignPivot();
    if (m_spaceship->FX) m_spaceship->FX->OnStartBoost(rank);
    if (m_spaceship->SFX) m_spaceship->SFX->OnStartBoost(rank);
}

void SpaceshipMaster::EndBoost() {
    if (m_spaceship && m_spaceship->FX) m_spaceship->FX->OnEndBoost();
}

void SpaceshipMaster::OnLastBoostUsed() {
    if (!m_spaceship) return;
    m_spaceship->OnLastBoostUsed();
    if (m_spaceship->SFX) m_spaceship->SFX->StopEngineThrust();
    StartSequence(DragIncrease());
}

// Range is tested once, at the start, and that decides the rest: within range the rocket keeps
// turning to its motion, outside it is given up with the higher drag target.
vx::Sequence SpaceshipMaster::DragIncrease() {
    float target = kDragInRange;
    float t = 0;
    PlanetManager* planets = PlanetManager::Instance();
    if (!planets || !planets->IsWithinPlanetRange()) {
        // Given up: it tumbles off and may only drift into a planet.
        m_rotate = false;
        // With m_rotate off, Update no longer overwrites the tumble that the random torque starts.
        target = kDragGivenUp;
        AddRandomTorque();
        // Both the rocket's collider and the planets' are switched on, so that a drifting rocket
        // can still touch one and land.
        if (m_spaceship) m_spaceship->SetColliderEnabled(true);
        if (planets) planets->EnableColliders();
        OperateManager::OnBoostWindowGone.Invoke();
        OperateManager::SetState(State::Floating);
    }
    // The ramp starts from 0 and replaces the body's earlier drag. Once t passes 1 the last value
    // set stays.
    while (t <= 1) {
        if (m_rb) m_rb->SetDrag(target * t);
        t += vx::Time::DeltaTime() / kDragRiseSeconds;
        co_await vx::NextFrame{};
    }
}

void SpaceshipMaster::AddRandomTorque() {
    if (!m_rb) return;
    const float x = Constants::GetTrueRandomFloat(-kRandomTorque, kRandomTorque);
    const float y = Constants::GetTrueRandomFloat(-kRandomTorque, kRandomTorque);
    const float z = Constants::GetTrueRandomFloat(-kRandomTorque, kRandomTorque);
    m_rb->AddTorque(glm::vec3(x, y, z), vx::ForceMode::Force);
}

void SpaceshipMaster::OnLand(vx::GameObject* collidedObject) {
    // Further contacts after the landing are ignored, so the steps below are not repeated.
    if (OperateManager::_State == State::Landed) return;
    if (!m_spaceship || !collidedObject) return;

    PlanetObject* touched = PlanetOf(collidedObject);
    PlanetManager* planets = PlanetManager::Instance();
    // A rocket given up outside planet range has no landing planet; when it drifts into one, that
    // planet is where it lands (and where its astronauts and population go).
    if (planets && !planets->LandingPlanet() && touched) planets->SetLandingPlanet(touched);
    // The planned landing planet wins over the one touched; the result is null when neither
    // exists.
    PlanetObject* landing =
        planets && planets->LandingPlanet() ? planets->LandingPlanet() : touched;

    // 1. Set down.
    m_spaceship->OnLand();
    if (m_spaceship->SFX) m_spaceship->SFX->OnLand();
    // Physics must stop moving the body before its transform is placed by hand.
    if (m_rb) m_rb->SetIsKinematic(true);
    // With the pivot at the bottom, the turn and the placement below act on the foot of the
    // rocket.
    RealignPivotToBottom();

    // 2. Stand up away from the planet's centre, lifted off the surface.
    vx::Transform& t = transform();
    const glm::vec3 toCentre = collidedObject->transform().Position() - t.Position();
    // The forward axis is the rocket's long axis, so pointing it away from the centre makes the
    // rocket stand upright on the surface.
    if (glm::length(toCentre) > 1e-5f) t.SetForward(-glm::normalize(toCentre));
    t.SetPosition(t.Position() + t.Forward() * kLandLift);

    // 3. Onto the surface found towards the landing planet's centre.
    if (landing) {
        const glm::vec3 down = landing->transform().Position() - t.Position();
        vx::RaycastHit hit;
        const int layer = vx::Layers::NameToLayer("Planet");
        // An unknown layer name must not reach the bit mask. If the ray finds nothing within its
        // 10 units, the rocket stays at the lifted position.
        if (layer >= 0 && glm::length(down) > 1e-5f &&
            vx::Physics::Raycast(t.Position(), down, &hit, kLandRay, vx::Layers::Bit(layer)))
            t.SetPosition(hit.point);
    }

    // 4. Turn with the planet.
    if (touched) {
        // The effects go first, so the trail is detached before the rocket joins the planet's
        // rotating node.
        if (m_spaceship->FX) m_spaceship->FX->OnLandedPlanet();
        t.SetParent(touched->LocalRotateNode(), true);
    }

    // 5.–7.
    t.SetPosition(t.Position() - t.Forward() * kLandSink);
    StartSequence(
        SpawnAstronauts(vx::Ref<vx::GameObject>(landing ? &landing->gameObject() : nullptr)));
    // Raised last, so listeners find the rocket already in place; the astronauts only start to
    // walk out later.
    OnFlightEnded.Invoke(FlightEndCause::Landed);
}

// The reference is taken by value because the sequence outlives the call that started it. Figures
// appear 3.5 seconds after touchdown and then 0.3 seconds apart, so with three they come at about
// 3.5, 3.8 and 4.1.
vx::Sequence SpaceshipMaster::SpawnAstronauts(vx::Ref<vx::GameObject> planet) {
    co_await vx::WaitSeconds{kWalkOutDelay};
    const int n = std::min(AstronautManager::AstronautsInShip, kMaxWalkingOut);
    AstronautManager* manager = AstronautManager::Instance();
    if (!manager || !manager->m_astronautModel) co_return;
    for (int i = 0; i < n; ++i) {
        // Looked up anew for each figure, since the planet may have gone during a wait; a figure
        // without a planet stays loose in the world.
        PlanetObject* p = planet ? planet->GetComponent<PlanetObject>() : nullptr;
        vx::GameObject* figure =
            vx::Instantiate(manager->m_astronautModel, Position(), glm::quat(1, 0, 0, 0), nullptr);
        if (!figure) co_return;
        if (p) figure->transform().SetParent(p->LocalRotateNode(), true);
        figure->transform().SetLocalScale(figure->transform().LocalScale() * kWalkerScale);
        if (Astronaut* a = figure->GetComponent<Astronaut>()) a->OnLand();
        ++m_spawnedAstronauts;
        // The flag marks the first figure for the sound.
        if (m_spaceship && m_spaceship->SFX) m_spaceship->SFX->OnAstronautSpawnedOnPlanet(i == 0);
        co_await vx::WaitSeconds{kWalkOutGap};
    }
}

// The body is frozen where it is, and the end is reported without any landing steps.
void SpaceshipMaster::StayInSpace() {
    if (m_rb) m_rb->SetIsKinematic(true);
    if (m_spaceship) m_spaceship->SetColliderEnabled(true);
    OnFlightEnded.Invoke(FlightEndCause::StayedInSpace);
}

void SpaceshipMaster::Explode() {
    OnFlightEnded.Invoke(FlightEndCause::Exploded);
    if (m_spaceship) {
        if (m_spaceship->FX) m_spaceship->FX->OnExploded();
        if (m_spaceship->SFX) m_spaceship->SFX->OnExploded();
    }
    // Comes last, because it hides the rocket and ends its subscription through OnDisable. The
    // explosion effect is not parented to the rocket, so it is not switched off with it.
    gameObject().SetActive(false);
}
