#include "game/flight/OperateManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/audio/HapticsManager.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/LaunchTower.h"
#include "game/flight/MainInputButton.h"
#include "game/flight/PusherMeter.h"
#include "game/flight/SpaceshipFX.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/SpaceshipPod.h"
#include "game/flight/Vesselship.h"
#include "game/flight/WorldCamera.h"
#include "game/frame/Constants.h"
#include "game/frame/GameSave.h"
#include "game/solarsystem/OriginPlanet.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/VisualFX.h"

namespace {

constexpr float kFloatTimeout = 90.0f;

// Hides the boost meter's running effect (the rocket no longer needs the window).
void HideMeterFX() {
    OperateManager::OnBoostWindowGone.Invoke();
}

// The record the pod count lives in: the solar system this scene shows. The creation step reads
// the same index, so the count read at start and the count written by a purchase never land in
// different records.
int CurrentRecordIndex() {
    return GameSave::GetCurrentSolarSystemIndex();
}

}  // namespace

std::string_view OperateManager::StateName(State state) {
    switch (state) {
        case State::WaitingForIgnition:
            return "WaitingForIgnition";
        case State::Igniting:
            return "Igniting";
        case State::Flying:
            return "Flying";
        case State::Boosting:
            return "Boosting";
        case State::Landing:
            return "Landing";
        case State::Landed:
            return "Landed";
        case State::Exploded:
            return "Exploded";
        case State::Floating:
            return "Floating";
    }
    return "Unknown";
}

void OperateManager::SetState(State state) {
    _State = state;
}

void OperateManager::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    _State = State::WaitingForIgnition;
    LastBoostRank.reset();
    // The planets follow the rocket without knowing it: they ask where it is through this.
    PlanetManager::RocketTransform = []() -> const vx::Transform* {
        ::SpaceshipMaster* sm = SpaceshipMaster.Get();
        Vesselship* rocket = sm ? sm->Spaceship() : nullptr;
        return rocket ? &rocket->transform() : nullptr;
    };
    SpaceshipMaster = vx::GameObject::FindObjectOfType<::SpaceshipMaster>(true);
    if (!SpaceshipMaster) vx::Log::Warning("OperateManager: the scene has no SpaceshipMaster.");
    const GameSave::SolarSystemData data = GameSave::GetSolarSystemData(CurrentRecordIndex());
    // A rocket is built with five pods and only grows to the full ten: a stored count outside
    // that (a damaged record, a save tool) is not a real count. Below five the pod price, which
    // grows with pods − 4, would be zero or negative and a purchase would pay the player; above
    // ten the round would open windows for pods the ship does not have.
    int pods = data.PodCount;
    if (pods < StartingPods) {
        vx::Log::Warning("OperateManager: stored pod count " + std::to_string(pods) +
                         " is below " + std::to_string(StartingPods) + "; using " +
                         std::to_string(StartingPods) + ".");
        pods = StartingPods;
    } else if (pods > FullRocketPods) {
        vx::Log::Warning("OperateManager: stored pod count " + std::to_string(pods) +
                         " is more than the rocket holds; using " + std::to_string(FullRocketPods) +
                         ".");
        pods = FullRocketPods;
    }
    PodsLeft = MaxPods = pods;
    // In Awake, as the planets called the manager directly, enabled or not.
    m_touchdownSub = vx::Subscription(PlanetObject::OnRocketTouchdown,
                                      [this](PlanetObject& planet) { OnLand(&planet.gameObject()); });
}

void OperateManager::OnEnable() {
    m_tapSubscription = vx::Subscription(MainInputButton::OnTap, [this] { OnTap(); });
}

void OperateManager::OnDisable() {
    m_tapSubscription.Reset();
}

void OperateManager::Start() {
    if (IsDuplicate()) return;
    if (::SpaceshipMaster* sm = SpaceshipMaster.Get()) {
        sm->Initialize();
        if (Vesselship* ship = sm->Spaceship()) m_prevHeight = ship->Position().y - 100.0f;
    }
}

void OperateManager::OnTap() {
    switch (_State) {
        case State::WaitingForIgnition:
            DoLaunch();
            break;
        case State::Flying:
        case State::Boosting:
            if (!m_lastBoostUsed) DoBoost();
            break;
        default:
            break;
    }
}

void OperateManager::DoLaunch() {
    SetState(State::Igniting);
    if (::SpaceshipMaster* sm = SpaceshipMaster.Get()) sm->Launch();
    if (PlanetManager* pm = PlanetManager::Instance())
        if (OriginPlanet* origin = pm->OriginPlanet()) origin->OnLaunch();
    if (LaunchTower* tower = LaunchTower::Instance()) tower->OnLaunch();
}

void OperateManager::DoBoost() {
    GameCugtas* round = GameCugtas::Instance();
    if (_State == State::Boosting && round) round->BoostTimeLeft = round->BoostTimeMax;
    SetState(State::Boosting);

    const BoostRankValue rank = GetBoostValues();
    LastBoostRank = rank.Rank;
    HapticsManager::OnBoost(rank.Rank);

    if (PodsLeft <= 2) {
        m_lastBoostUsed = true;
        HideMeterFX();
        // The planets are told first and directly (they are below the flight): they take
        // touchdowns from two seconds on.
        if (PlanetManager* pm = PlanetManager::Instance(); pm && pm->IsActiveAndEnabled())
            pm->OnLastBoostUsed();
        OnLastBoostUsed();
    }
    if (::SpaceshipMaster* sm = SpaceshipMaster.Get())
        sm->StartBoost(CalculateBoostForce(), rank.Rank);
    if (WorldCamera* cam = WorldCamera::Instance()) cam->Shake(rank.CameraShake);
    --PodsLeft;
    OnBoostStarted(rank, m_lastBoostUsed);
}

BoostRankValue OperateManager::GetBoostValues() const {
    const auto& values = m_boostValues.Values;
    if (values.size() < 5) {
        vx::Log::Error("OperateManager: the boost ranks need five entries; ranking as OK.");
        return values.empty() ? BoostRankValue{} : values.back();
    }
    const GameCugtas* round = GameCugtas::Instance();
    float f = 0;
    if (round && round->BoostTimeMax > 0) f = 1.0f - round->BoostTimeLeft / round->BoostTimeMax;
    for (int i = 0; i < 4; ++i)
        if (values[std::size_t(i)].Value < f) return values[std::size_t(i)];
    return values[4];
}

float OperateManager::CalculateBoostForce() const {
    const glm::vec2 mm = Constants::BoostMeterTimeMinMax;
    const float t =
        MaxPods > 1 ? std::clamp(float(PodsLeft - 1) / float(MaxPods - 1), 0.0f, 1.0f) : 1.0f;
    const float r = mm.x + (mm.y - mm.x) * t;
    const GameCugtas* round = GameCugtas::Instance();
    const float left = round ? round->BoostTimeLeft : r;
    const float u = 1.0f - left / r;
    return Constants::BoostForce * m_boostCurve.Evaluate(u);
}

void OperateManager::Explode() {
    if (_State != State::Flying) return;
    SetState(State::Exploded);
    HideMeterFX();
    HapticsManager::OnExploded();
    if (::SpaceshipMaster* sm = SpaceshipMaster.Get()) sm->Explode();
    if (AstronautManager* am = AstronautManager::Instance()) am->OnExplode();
}

void OperateManager::OnLand(vx::GameObject* collidedObject) {
    // A rocket given up outside planet range has no landing planet; when it drifts into one,
    // that planet is where it lands (the touchdown, the walk-out and the population need one).
    if (PlanetManager* pm = PlanetManager::Instance(); pm && !pm->LandingPlanet() && collidedObject)
        if (PlanetObject* planet = collidedObject->GetComponent<PlanetObject>())
            pm->SetLandingPlanet(planet);
    HapticsManager::OnLanded();
    if (::SpaceshipMaster* sm = SpaceshipMaster.Get()) sm->OnLand(collidedObject);
    OnTouchdown.Invoke();
    SetState(State::Landed);
}

void OperateManager::OnBoostCompleted(bool lastPod) {
    ::SpaceshipMaster* sm = SpaceshipMaster.Get();
    Vesselship* ship = sm ? sm->Spaceship() : nullptr;
    if (!lastPod) {
        // Only a running push returns to flight; an ended flight stays ended.
        if (_State == State::Boosting) SetState(State::Flying);
    } else if (ship && !ship->PodList.empty() && ship->PodList[0]) {
        ship->PodList[0]->SetActive(false);
    }
    if (ship && ship->FX) ship->FX->OnBoostCompleted();
}

void OperateManager::SetPodCount(int count) {
    if (count > FullRocketPods) {
        vx::Log::Warning("OperateManager: the rocket holds " + std::to_string(FullRocketPods) +
                         " pods; " + std::to_string(count) + " refused.");
        return;
    }
    PodsLeft = MaxPods = count;
    const int index = CurrentRecordIndex();
    GameSave::SolarSystemData data = GameSave::GetSolarSystemData(index);
    data.PodCount = count;
    GameSave::SaveSolarSystemData(index, data);
    if (::SpaceshipMaster* sm = SpaceshipMaster.Get()) sm->SetPodCount(count);
}

void OperateManager::AddPod() {
    SetPodCount(PodsLeft + 1);
}

void OperateManager::StorePaidPod() {
    if (MaxPods >= FullRocketPods) return;
    const int index = CurrentRecordIndex();
    GameSave::SolarSystemData data = GameSave::GetSolarSystemData(index);
    data.PodCount = MaxPods + 1;
    GameSave::SaveSolarSystemData(index, data);
}

void OperateManager::Update() {
    if (IsDuplicate()) return;
    ClimbAndDescentWatch();
}

void OperateManager::ClimbAndDescentWatch() {
    if (m_descending) return;
    ::SpaceshipMaster* sm = SpaceshipMaster.Get();
    Vesselship* ship = sm ? sm->Spaceship() : nullptr;
    if (!ship) return;
    const float y = ship->Position().y;
    if (y < m_prevHeight - 1.0f) {
        ship->SetColliderEnabled(true);
        OnDescendStarted();
        m_descending = true;
    }
    m_prevHeight = std::max(m_prevHeight, y);
    if (!m_lastBoostUsed) return;
    m_floatTimer += vx::Time::DeltaTime();
    // A flight that has already ended (the rocket failed to reach a planet and was declared
    // staying in space while its state still reads Landing) must not end a second time.
    const bool ended = GameCugtas::LastEndCause.has_value();
    if (m_floatTimer >= kFloatTimeout && !ended && _State != State::Landed &&
        _State != State::Exploded && _State != State::Floating) {
        SetState(State::Floating);
        sm->StayInSpace();
    }
}

void OperateManager::FixedUpdate() {
    if (IsDuplicate() || _State != State::Landing) return;
    LandingSequence();
}

void OperateManager::LandingSequence() {
    PlanetManager* pm = PlanetManager::Instance();
    ::SpaceshipMaster* sm = SpaceshipMaster.Get();
    if (!pm || !sm || !pm->IsWithinPlanetRange()) return;
    PlanetObject* target = pm->LandingPlanet();
    if (!target) return;
    const glm::vec3 d = target->transform().Position() - sm->Position();
    const float len = glm::length(d);
    if (len <= 0) return;
    // An acceleration, not scaled by the step: AddForce already turns it into a velocity change.
    sm->AddForce(d / len * sm->m_landingForce);
}
