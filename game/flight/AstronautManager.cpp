#include "game/flight/AstronautManager.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/Vesselship.h"
#include "game/flight/WorldCamera.h"
#include "game/frame/Constants.h"
#include "game/frame/GameSave.h"
#include "game/frame/RandomUtils.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/solarsystem/Astronaut.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/SolarSystem.h"

namespace {
constexpr float kFigureDrag = 0.5f;
constexpr float kFigureAngularDrag = 0.2f;
constexpr float kJitter = 0.75f;  // random part of each figure's burst direction
constexpr float kSpin = 25.0f;    // angular acceleration per unit of burst vector
constexpr float kPush = 200.0f;   // acceleration per unit of burst vector
}  // namespace

bool AstronautManager::IsSolarSystemFull() {
    return SolarSystem::TotalSolarSystemPopulation + AstronautsInShip >=
           Constants::MaxPopulationOnSolarSystem;
}

void AstronautManager::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    AstronautsInShip = GameSave::GetSolarSystemData(Constants::CurrentSeed).AstronautsInShip;
    AstronautObjects.clear();
    // The planets' colonists are copies of the same figure (asked for while the planets build).
    m_colonistModelSub = vx::Subscription(PlanetObject::OnColonistModelAsked,
                                          [this](vx::Prefab& model) { model = m_astronautModel; });
}

void AstronautManager::OnEnable() {
    m_gameOverSub = vx::Subscription(GameCugtas::OnGameOver,
                                     [this](SpaceshipMaster::FlightEndCause cause, bool highscore) {
                                         OnGameOver(cause, highscore);
                                     });
}

void AstronautManager::OnDisable() {
    m_gameOverSub.Reset();
}

void AstronautManager::Start() {
    if (IsDuplicate()) return;
    // Astronauts saved aboard in an earlier scene get their figures too, so an explosion flings
    // everyone aboard, not only those who boarded since the scene loaded.
    for (int i = 0; i < std::min(AstronautsInShip, kMaxExplosionFigures); ++i) AddExplosionFigure();
    // Counted from the store: the bookkeeper may not have counted this scene's total yet.
    const bool full =
        SolarSystem::CountPopulation() + AstronautsInShip >= Constants::MaxPopulationOnSolarSystem;
    if (!full && Save::GetBool(SaveKeys::HasLandedOnce, false) && AstronautsInShip <= 0) {
        for (int i = 0; i < kRoundStartAstronauts; ++i) AddAstronautInShip();
    }
}

void AstronautManager::AddAstronautsAboard(int seed, int count) {
    if (count <= 0) return;
    GameSave::SolarSystemData data = GameSave::GetSolarSystemData(seed);
    data.AstronautsInShip += count;
    GameSave::SaveSolarSystemData(seed, data);
    if (Instance() && Constants::CurrentSeed == seed && !OperateManager::FlightOnGoing())
        AstronautsInShip += count;
}

void AstronautManager::AddAstronautInShip() {
    AstronautsInShip += 1;
    AddExplosionFigure();
}

void AstronautManager::AddExplosionFigure() {
    if (!m_astronautModel) return;
    // Put together and hidden in one build, so the figure first wakes (its parts, its clips, its
    // body joining the physics) when an explosion shows it, not once now and again then.
    vx::BuildScope build;
    vx::GameObject* figure =
        vx::Instantiate(m_astronautModel, transform().Position(), glm::quat(1, 0, 0, 0));
    if (!figure) return;
    Astronaut* astronaut = figure->GetComponent<Astronaut>();
    auto* rb = figure->AddComponent<vx::Rigidbody>();
    rb->SetDrag(kFigureDrag);
    rb->SetAngularDrag(kFigureAngularDrag);
    rb->SetUseGravity(false);
    if (astronaut) {
        astronaut->RB = rb;
        // Only the first figures are ever flung; the rest stay hidden for the scene's life.
        if (int(AstronautObjects.size()) < kMaxExplosionFigures)
            AstronautObjects.emplace_back(astronaut);
    }
    figure->SetActive(false);
}

void AstronautManager::OnExplode() {
    LFSRState state(Constants::CurrentSeed);
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    Vesselship* rocket = sm ? sm->Spaceship() : nullptr;
    const glm::vec3 at =
        rocket ? rocket->Position() : (sm ? sm->Position() : transform().Position());
    WorldCamera* wc = WorldCamera::Instance();
    vx::Camera* camera = wc ? wc->Camera() : vx::Camera::Main();
    const int n = std::min(int(AstronautObjects.size()), kMaxExplosionFigures);
    for (int i = 0; i < n; ++i) {
        Astronaut* a = AstronautObjects[std::size_t(i)].Get();
        if (!a) continue;
        vx::GameObject& go = a->gameObject();
        go.SetActive(true);
        go.transform().SetPosition(at);
        go.transform().SetRotation(RandomUtils::GetRandomRotation());
        const float jx = Constants::GetTrueRandomFloat(-kJitter, kJitter);
        const float jy = Constants::GetTrueRandomFloat(-kJitter, kJitter);
        const float jz = Constants::GetTrueRandomFloat(-kJitter, kJitter);
        const glm::vec3 j(jx, jy, jz);
        glm::vec3 toward(0, 0, -1);
        if (camera) {
            const glm::vec3 d = camera->transform().Position() - at;
            if (glm::length(d) > 1e-5f) toward = glm::normalize(d);
        }
        const float s = RandomUtils::Range(state, 1.0f, 5.0f);
        const glm::vec3 v = j + toward * s;
        if (vx::Rigidbody* rb = a->RB.Get()) {
            rb->AddTorque(v * kSpin, vx::ForceMode::Acceleration);
            rb->AddForce(v * kPush, vx::ForceMode::Acceleration);
            rb->SetAngularDrag(0);
        }
        a->Float();
    }
    GameSave::AddDeadAstronauts(AstronautsInShip);
    OnDeadAstronautsReport.Invoke(GameSave::GetDeadAstronauts());
}

void AstronautManager::OnGameOver(SpaceshipMaster::FlightEndCause, bool) {
    GameSave::SolarSystemData data = GameSave::GetSolarSystemData(Constants::CurrentSeed);
    data.AstronautsInShip = 0;
    GameSave::SaveSolarSystemData(Constants::CurrentSeed, data);
}
