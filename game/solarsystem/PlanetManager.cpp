/*
 * Seeds a vertical stack of planets once, then follows the rocket up through it and picks where it
 * lands. The build gives each planet its save slot, random stream, model and fly-by point, and
 * files it in two lists: one shrinks as the rocket passes planets, the other keeps the passed ones
 * too. The per-frame update trims the first list, and the landing choice reads what is left of it.
 * Choosing a landing planet must come before the visitors are drawn and before the landing is
 * reported, since both read the chosen planet.
 */
#include "game/solarsystem/PlanetManager.h"

#include <cmath>

#include "engine/core/Prefab.h"
#include "engine/platform/Log.h"
#include "game/economy/IncomeManager.h"
#include "game/frame/Constants.h"
#include "game/frame/GameSave.h"
#include "game/frame/PlayState.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/SceneObjectManager.h"
#include "game/solarsystem/CapsuleSatellite.h"
#include "game/solarsystem/OriginPlanet.h"
#include "game/solarsystem/PlanetLibrary.h"
#include "game/solarsystem/PlanetObject.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/solarsystem/Voyager.h"

namespace {
// The fly-by point sits 12 below a planet's centre; the rocket comes within reach of the
// planet 50 units below that.
constexpr float kRangeBelowFlyBy = 50.0f;
constexpr float kEnableCollidersDelay = 2.0f;
constexpr float kVoyagerChanceBelow = 0.7f;    // a draw below this brings no voyager
constexpr float kSatelliteChanceFrom = 0.75f;  // a draw at or above this brings the satellite

// The function object is tested before the call because calling an empty std::function throws;
// with no flight attached the result is simply null.
const vx::Transform* Rocket() {
    return PlanetManager::RocketTransform ? PlanetManager::RocketTransform() : nullptr;
}
}  // namespace

// Worked by the header's formula: for discovery position 2 the first planet is at 145 + 14 = 159
// and the step is 80 + 10 = 90, so planet 3 is at 429. InstantiatePlanets repeats this arithmetic
// in its own loop, so a change here must be made there too.
float PlanetManager::PlanetHeight(int index, int discoveredSeqIndex) {
    const float s = float(discoveredSeqIndex);
    float h = s * 7.0f + Constants::FirstPlanetHeight;
    // Accumulated step by step, as the stack is built, so the heights match it to the bit.
    for (int i = 0; i < index; ++i) h = h + (s * 5.0f + Constants::PlanetDistance);
    return h;
}

// Returns -1 for an empty list, so callers must check for that before indexing.
int PlanetManager::ChooseLandingIndex(const std::vector<glm::vec3>& planets, const glm::vec3& p) {
    if (planets.empty()) return -1;
    int chosen = 0;
    const int count = int(planets.size());
    for (int i = 0; i < count; ++i) {
        // Distances are compared with the planet currently chosen, not with the nearest seen so
        // far. With planets at heights 100, 200 and 300 and the rocket at 190, planet 1 is nearer
        // (10 against 90), so the choice moves to planet 2, which stays. At 110 nothing beats
        // planet 0. The last planet has no successor and is chosen itself.
        if (glm::distance(p, planets[std::size_t(i)]) <
            glm::distance(p, planets[std::size_t(chosen)]))
            chosen = i + 1 < count ? i + 1 : i;
    }
    return chosen;
}

// Expired references are skipped here because Update prunes them only on frames that get past its
// early returns.
PlanetObject* PlanetManager::NextPlanet() const {
    for (const auto& p : m_landablePlanets)
        if (p) return p.Get();
    return nullptr;
}

void PlanetManager::Awake() {
    SingletonBehaviour::Awake();
}

void PlanetManager::Start() {
    if (IsDuplicate()) return;
    // A library under this object takes precedence over the shared instance.
    PlanetLibrary* lib = gameObject().GetComponentInChildren<PlanetLibrary>(true);
    Planets = lib ? lib : PlanetLibrary::Instance();
    // The home planet must be found before the build, which ends by initialising it through this
    // reference.
    m_originPlanet = vx::GameObject::FindObjectOfType<::OriginPlanet>();
    InstantiatePlanets();
}

void PlanetManager::InstantiatePlanets() {
    if (m_built) return;
    // Set before any work, so a second call does nothing, even when the first one stopped early.
    m_built = true;
    // Both states start from the same seed: one supplies each planet's own stream, the other its
    // choice of model. Shuffle is given the planet's index each time.
    const LFSRState a(Constants::CurrentSeed);
    const LFSRState b(Constants::CurrentSeed);
    m_landablePlanets.clear();
    m_allPlanets.clear();
    const int n = Constants::LandablePlanetCount;
    const int seqIndex =
        GameSave::GetSolarSystemData(GameSave::GetCurrentSolarSystemIndex()).DiscoveredSeqIndex;
    const float s = float(seqIndex);
    // Not seeded: the side the first fly-by point takes changes on every load.
    bool side = Constants::TrueRandom::Range(0, 2) == 1;
    float h = s * 7.0f + Constants::FirstPlanetHeight;

    SceneObjectManager* registry = SceneObjectManager::Instance();
    vx::Transform* parent =
        registry && registry->PlanetParent ? &registry->PlanetParent->transform() : nullptr;

    for (int i = 0; i < n; ++i) {
        vx::GameObject* go = m_planetModel ? vx::Instantiate(m_planetModel, glm::vec3(0, h, 2),
                                                             glm::quat(1, 0, 0, 0))
                                           : nullptr;
        PlanetObject* planet = go ? go->GetComponentInChildren<PlanetObject>(true) : nullptr;
        // Without a PlanetObject the copy is destroyed and the loop ends. Planets already built
        // stay in both lists, and the home planet is still initialised below.
        if (!planet) {
            vx::Log::Error("The planet model has no PlanetObject; the stack is left incomplete");
            if (go) vx::GameObject::Destroy(go);
            break;
        }
        // The index doubles as the planet's save slot, from which Initialize reads the stored
        // population.
        planet->Initialize(i, a.Shuffle(i), PlanetLibrary::GetNextPlanet(b.Shuffle(i)));
        if (parent) planet->transform().SetParent(parent, true);
        side = !side;
        // Must follow Initialize, which shifts the planet sideways: the fly-by point is computed
        // from the position at this moment. Flipping the side first makes neighbouring planets
        // alternate.
        planet->SetFlyByPosition(side);
        m_landablePlanets.emplace_back(planet);
        m_allPlanets.emplace_back(planet);
        LastPlanetHeight = planet->transform().Position().y;
        h = h + (s * 5.0f + Constants::PlanetDistance);
    }
    if (::OriginPlanet* origin = m_originPlanet.Get()) origin->Initialize();
}

void PlanetManager::Update() {
    // During the landing the list is frozen, so the planets still to come do not change under the
    // approach.
    if (PlayState::FlightState == PlayState::Flight::Landing) return;
    const vx::Transform* rocket = Rocket();
    if (!rocket || m_landablePlanets.empty()) return;
    // Planets are never destroyed during a flight; drop any that a scene edit removed.
    std::erase_if(m_landablePlanets, [](const vx::Ref<PlanetObject>& p) { return !p; });
    if (m_landablePlanets.empty()) return;
    const float y = rocket->Position().y;
    // At most one planet is dropped per frame, and the last one is kept, so front() stays valid
    // for the check below.
    if (y > m_landablePlanets.front()->FlyByPosition.y && m_landablePlanets.size() > 1)
        m_landablePlanets.erase(m_landablePlanets.begin());
    // The front may have just changed, so it is read again. For a planet centred at 159 the fly-by
    // height is 147 and range begins above 97. Once set, the flag is not cleared by this class.
    if (rocket->Position().y > m_landablePlanets.front()->FlyByPosition.y - kRangeBelowFlyBy)
        m_isWithinPlanetRange = true;
}

void PlanetManager::SetLandingPlanet() {
    std::vector<glm::vec3> positions;
    std::vector<PlanetObject*> planets;
    // Both vectors are filled in step, so an index chosen from the positions picks the matching
    // planet.
    for (const auto& p : m_landablePlanets)
        if (p) {
            positions.push_back(p->transform().Position());
            planets.push_back(p.Get());
        }
    if (planets.empty()) return;
    const vx::Transform* rocket = Rocket();
    // With no rocket the first position stands in for it; its distance to planet 0 is zero, so
    // planet 0 is chosen.
    const glm::vec3 p = rocket ? rocket->Position() : positions.front();
    m_landingPlanet = planets[std::size_t(ChooseLandingIndex(positions, p))];
    // The visitors attach to m_landingPlanet, so this has to come after the choice. The satellite
    // gets its turn only while no voyager is initialised.
    InitializeVoyager();
    if (!Voyager::Initialized) InitializeCapsuleSatellite();
}

void PlanetManager::SetLandingPlanet(PlanetObject* planet) {
    // An earlier choice stands, and no visitor is drawn on this path.
    if (!m_landingPlanet && planet) m_landingPlanet = planet;
}

void PlanetManager::InitializeVoyager() {
    if (IncomeManager::VoyagerIncomeEnabled()) return;
    if (IncomeManager::TotalIncomePerSecond <= 0) return;
    // The income conditions come first, so no random number is drawn when a voyager is ruled out
    // anyway. A draw of 0.65 ends here, 0.72 goes on.
    if (Constants::GetTrueRandomFloat(0, 1) < kVoyagerChanceBelow) return;
    PlanetObject* planet = m_landingPlanet.Get();
    if (Voyager* v = vx::GameObject::FindObjectOfType<Voyager>(true); v && planet)
        v->Initialize(&planet->transform());
}

void PlanetManager::InitializeCapsuleSatellite() {
    if (!Save::GetBool(SaveKeys::HasVisitedGalaxy, false)) return;
    VesselLibrary* library = VesselLibrary::Instance();
    if (!library || library->AllCapsulesFound) return;
    // Here the low draws succeed, the reverse of the voyager's test: 0.72 goes on, 0.80 ends here.
    if (Constants::GetTrueRandomFloat(0, 1) < kSatelliteChanceFrom) return;
    PlanetObject* planet = m_landingPlanet.Get();
    if (CapsuleSatellite* c = vx::GameObject::FindObjectOfType<CapsuleSatellite>(true); c && planet)
        c->Initialize(&planet->transform());
}

void PlanetManager::OnLanded() {
    // Every enabled planet hears the player's drag; this flag is what lets the landed one respond.
    if (PlanetObject* planet = m_landingPlanet.Get()) planet->m_playerRotationEnabled = true;
}

void PlanetManager::EnableColliders() {
    for (const auto& p : m_landablePlanets)
        if (p) p->EnableCollider();
}

void PlanetManager::UpdateFlags() {
    // Goes through the full stack, so planets already passed get the new flag as well.
    for (const auto& p : m_allPlanets)
        if (p) p->UpdateFlag();
}

void PlanetManager::OnLastBoostUsed() {
    StartSequence(EnableCollidersSequence());
}

vx::Sequence PlanetManager::EnableCollidersSequence() {
    // The list is read after the wait, so a planet passed during it keeps its collider off.
    co_await vx::WaitSeconds{kEnableCollidersDelay};
    EnableColliders();
}
