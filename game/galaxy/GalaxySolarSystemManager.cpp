/*
 * Numbers and names the stars when the map starts, picks the current one, and takes the player to
 * a solar system by ship or by direct choice. LaunchGalaxySpaceship starts the ship after a delay;
 * OnLanded records the discovery and later raises OnSolarSystemFound; SelectSolarSystem saves the
 * choice and loads the scene after a short pause. GalaxyShipFlying, NewSolarSystemDiscovered and
 * m_loading keep these steps from running twice. Star IDs double as save keys, so the numbering
 * has to come out the same on each start.
 */
#include "game/galaxy/GalaxySolarSystemManager.h"

#include <algorithm>
#include <limits>

#include "engine/platform/Log.h"
#include "game/economy/Economy.h"
#include "game/economy/Ranks.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/loading/SceneController.h"
#include "game/frame/Constants.h"
#include "game/galaxy/GalaxyCamera.h"
#include "game/galaxy/GalaxyRings.h"
#include "game/galaxy/GalaxySolarSystemStar.h"
#include "game/galaxy/GalaxySpaceship.h"
#include "game/galaxy/SolarSystemNames.h"

namespace {
constexpr float kLaunchDelay = 1.0f;
constexpr float kFoundPopupDelay = 1.0f;
constexpr float kLoadDelay = 0.5f;
}  // namespace

void GalaxySolarSystemManager::InitializeSolarSystemCount() {
    DiscoveredSolarSystems = GameSave::GetDiscoveredSolarSystemCount();
}

bool GalaxySolarSystemManager::DiscoveredAllSolarSystems() {
    return DiscoveredSolarSystems >= Constants::SolarSystemCount;
}

bool GalaxySolarSystemManager::IsGalaxyShipAvailable() {
    const int d = GameSave::GetDiscoveredSolarSystemCount();
    // With one system known, rank index 2 is enough and coins are not looked at; with two, index 3
    // is needed plus a paid launch or enough coins. The paid flag is tested first, so a launch
    // already paid for needs no coins again.
    const bool coins = d < 2 || GameSave::IsGalaxyShipLaunchPaid() ||
                       ResourceManager::HasEnoughCoins(Economy::GalaxyShipLaunchCost(), false);
    return Ranks::CurrentRank.Index >= d + 1 && coins;
}

GameSave::SolarSystemData GalaxySolarSystemManager::CurrentSolarSystemRecord() {
    if (GalaxySolarSystemStar* star = CurrentSolarSystem.Get()) return star->SolarSystem;
    return GameSave::GetSolarSystemData(GameSave::GetCurrentSolarSystemIndex());
}

GalaxyRings* GalaxySolarSystemManager::Rings() {
    GalaxySolarSystemManager* m = Instance();
    return m ? m->m_galaxyRings.Get() : nullptr;
}

void GalaxySolarSystemManager::Awake() {
    SingletonBehaviour::Awake();
    GalaxyShipFlying = false;
}

void GalaxySolarSystemManager::OnDestroy() {
    // A duplicate that is being destroyed must not clear the selection the live manager set.
    if (Instance() == this) CurrentSolarSystem = {};
    SingletonBehaviour::OnDestroy();
}

void GalaxySolarSystemManager::Start() {
    if (IsDuplicate()) return;
    m_solarSystems.clear();
    for (GalaxySolarSystemStar* s : vx::GameObject::FindObjectsOfType<GalaxySolarSystemStar>(true))
        m_solarSystems.emplace_back(s);
    // IDs follow this order, so sorting has to come before the rings' saved angle is applied
    // below, which would change the stars' x positions. Ties keep the order in which the stars
    // were found.
    std::stable_sort(m_solarSystems.begin(), m_solarSystems.end(),
                     [](const auto& a, const auto& b) {
                         return a->transform().Position().x < b->transform().Position().x;
                     });
    if (!gameObject().GetComponent<SolarSystemNames>()) gameObject().AddComponent<SolarSystemNames>();
    const LFSRState base(Constants::CurrentSeed);
    InitializeSolarSystems(base);
    SaveFirstSolarSystem(base);
    // A selection whose record was never stored has no ID of its own: look for the selection.
    const int selected = GameSave::GetCurrentSolarSystemIndex();
    const int id = GameSave::GetSolarSystemData(selected).ID;
    CurrentSolarSystem = GetSolarSystemStarByID(id != 0 ? id : selected);
    if (GalaxyRings* rings = m_galaxyRings.Get()) rings->Initialize();
    DuplicateCheck();
    if (!GameSave::HasVisitedGalaxy()) {
        // Comes after the selection above because the introduction centres on the current star;
        // the flag stored afterwards makes this run once per save.
        OnFirstVisit();
        if (GalaxyCamera* camera = GalaxyCamera::Instance()) camera->Introduction();
        Save::SetBool(SaveKeys::HasVisitedGalaxy, true);
    }
}

void GalaxySolarSystemManager::InitializeSolarSystems(LFSRState random) {
    GalaxySolarSystemStar* home = m_startSolarSystem.Get();
    int f = 0;
    for (std::size_t i = 0; i < m_solarSystems.size(); ++i) {
        GalaxySolarSystemStar* star = m_solarSystems[i].Get();
        if (star == home) {
            f = 1;
            continue;
        }
        // f becomes 1 once the home star has been passed, which keeps the IDs free of gaps: with
        // home at index 20 of 50, index 19 gets 21, index 21 gets 21 - 1 + 2 = 22 and index 49
        // gets 50.
        star->SetSeed(int(i) - f + 2);
        star->gameObject().SetName("GalaxyStar_Seed" + std::to_string(star->Seed));
    }
    f = 0;
    LFSRState state = random;
    for (std::size_t i = 0; i < m_solarSystems.size(); ++i) {
        GalaxySolarSystemStar* star = m_solarSystems[i].Get();
        if (star == home) {
            f = 1;
            continue;
        }
        // Each state is shuffled from the one before, so a star's name and the state handed to
        // Initialize depend on the stars sorted ahead of it.
        state = state.Shuffle(int(i));
        GameSave::SolarSystemData data = GameSave::GetSolarSystemData(int(i) - f + 2);
        // Drawn for discovered stars too, though their stored name wins, so the draws are the same
        // however much has been found.
        const std::string name = SolarSystemNames::GetRandomName(state);
        if (data.Status != GameSave::SolarSystemData::Discovered) data.Name = name;
        // A record read before its first save carries no ID yet.
        data.ID = star->Seed;
        star->Initialize(data, state);
    }
}

void GalaxySolarSystemManager::SaveFirstSolarSystem(LFSRState random) {
    GalaxySolarSystemStar* home = m_startSolarSystem.Get();
    if (!home) {
        vx::Log::Error("The galaxy has no home star");
        return;
    }
    home->SetSeed(Constants::FirstSeed);
    GameSave::SolarSystemData data = GameSave::GetSolarSystemData(Constants::FirstSeed);
    data.Name = "Sun";
    data.DiscoveredSeqIndex = 1;
    data.FoundingYear = Constants::StartYear;
    data.Status = GameSave::SolarSystemData::Discovered;
    data.ID = Constants::FirstSeed;
    home->Initialize(data, random);
    GameSave::SaveSolarSystemData(Constants::FirstSeed, data);
    home->gameObject().SetName("GalaxyStar_Start_Seed");
}

GalaxySolarSystemStar* GalaxySolarSystemManager::GetSolarSystemStarByID(int id) const {
    for (const auto& s : m_solarSystems)
        if (s && s->Seed == id) return s.Get();
    vx::Log::Info("Didn't find saved Solar System (SEED: " + std::to_string(id) +
                   "), returning default.");
    return m_startSolarSystem.Get();
}

// Only logs. The break leaves the inner loop, so each star reports at most one clash, and a pair
// sharing an ID is reported from both sides.
void GalaxySolarSystemManager::DuplicateCheck() const {
    for (const auto& a : m_solarSystems)
        for (const auto& b : m_solarSystems)
            if (a.Get() != b.Get() && a->Seed == b->Seed) {
                vx::Log::Error("Duplicate Seed used on Solar System: " + b->gameObject().Name());
                break;
            }
}

GalaxySolarSystemStar* GalaxySolarSystemManager::NearestUndiscovered(const glm::vec3& p) const {
    GalaxySolarSystemStar* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& s : m_solarSystems) {
        if (!s || s->IsDiscovered()) continue;
        const float d = glm::distance(s->transform().Position(), p);
        if (d < bestDistance) {
            bestDistance = d;
            best = s.Get();
        }
    }
    return best;
}

std::vector<GalaxySolarSystemStar*> GalaxySolarSystemManager::GetThreeClosestSolarSystemStar(
    const glm::vec3& p) const {
    std::vector<GalaxySolarSystemStar*> out;
    // Two passes with the same rule: the nearest undiscovered star counts twice.
    for (int pass = 0; pass < 2; ++pass)
        if (GalaxySolarSystemStar* s = NearestUndiscovered(p)) out.push_back(s);
    return out;
}

// The pull grows with distance because the vector is not normalised: a star 3 units away under a
// gravity force of 2 gives two entries of length 6. The list is empty once all stars are
// discovered, and the entries are zero without a ship.
std::vector<glm::vec3> GalaxySolarSystemManager::CalculateGravityForces(const glm::vec3& p) const {
    std::vector<glm::vec3> forces;
    const float g = m_galaxySpaceship ? m_galaxySpaceship->m_gravityForce : 0.0f;
    for (GalaxySolarSystemStar* s : GetThreeClosestSolarSystemStar(p))
        forces.push_back((s->transform().Position() - p) * g);
    return forces;
}

void GalaxySolarSystemManager::LaunchGalaxySpaceship() {
    if (GalaxyShipFlying) return;
    GalaxySolarSystemStar* current = CurrentSolarSystem.Get();
    GalaxySpaceship* ship = m_galaxySpaceship.Get();
    // Checked before any state changes, so a refused launch leaves the map as it was.
    if (!current || !ship) {
        vx::Log::Error("The galaxy ship cannot leave: no current star or no ship");
        return;
    }
    GalaxyShipFlying = true;
    // The ship stands at the star before the camera is told to follow it, and the rings stop so
    // that the stars hold still during the flight.
    ship->SetPosition(current->transform().Position());
    if (GalaxyCamera* camera = GalaxyCamera::Instance()) {
        camera->SetTarget(&ship->transform(), {0, 2, -5.5f}, 1.2f);
        camera->OnGalaxyShipLaunched();
    }
    if (GalaxyRings* rings = m_galaxyRings.Get()) rings->StopRotation();
    OnGalaxyShipLaunched();
    for (const auto& s : m_solarSystems)
        if (s) s->OnLaunch();
    StartSequence(GalaxyShipLaunchSequence());
}

vx::Sequence GalaxySolarSystemManager::GalaxyShipLaunchSequence() {
    co_await vx::WaitSeconds{kLaunchDelay};
    if (GalaxySpaceship* ship = m_galaxySpaceship.Get()) {
        ship->gameObject().SetActive(true);
        ship->Launch();
    }
}

void GalaxySolarSystemManager::OnLanded(GalaxySolarSystemStar* star) {
    // NewSolarSystemDiscovered is static and not cleared here, so it outlives this object and
    // blocks further landings for as long as it stays set.
    if (!star || !GalaxyShipFlying || NewSolarSystemDiscovered) return;
    NewSolarSystemDiscovered = true;
    if (GalaxySpaceship* ship = m_galaxySpaceship.Get()) ship->Land();
    GameSave::SaveDiscoveredSolarSystemCount(DiscoveredSolarSystems + 1);
    star->SolarSystem.DiscoveredSeqIndex = DiscoveredSolarSystems + 1;
    Constants::SetSeed(star->Seed);
    CurrentSolarSystem = star;
    GameSave::SaveCurrentSolarSystemIndex(star->Seed);
    star->Unlock();
    star->SolarSystem.FoundingYear = GameSave::GetYear();
    star->SolarSystem.Status = GameSave::SolarSystemData::Discovered;
    // Saved once year and status are filled in; the sequence below takes its own copy of the
    // record, which stays valid after this call returns.
    GameSave::SaveSolarSystemData(star->Seed, star->SolarSystem);
    // The trip is over: the next launch is paid again.
    GameSave::SetGalaxyShipLaunchPaid(false);
    Constants::AccessingSolarSystem = true;
    StartSequence(GalaxyShipLandedSequence(star->SolarSystem));
}

vx::Sequence GalaxySolarSystemManager::GalaxyShipLandedSequence(GameSave::SolarSystemData data) {
    co_await vx::WaitSeconds{kFoundPopupDelay};
    bool shown = false;
    OnSolarSystemFound(data, shown);
    if (!shown) {
        // Without the popup the discovery must still lead somewhere: go there.
        vx::Log::Error("The solar-system-found popup is missing; entering the new system");
        if (GalaxySolarSystemStar* s = CurrentSolarSystem.Get()) SelectSolarSystem(s);
    }
}

void GalaxySolarSystemManager::SelectSolarSystem(GalaxySolarSystemStar* star) {
    if (!star || m_loading) return;
    m_loading = true;
    Constants::SetSeed(star->Seed);
    CurrentSolarSystem = star;
    GameSave::SaveCurrentSolarSystemIndex(star->Seed);
    star->Unlock();
    // Marks the star discovered but leaves the count, order and founding year alone; OnLanded sets
    // those.
    star->SolarSystem.Status = GameSave::SolarSystemData::Discovered;
    GameSave::SaveSolarSystemData(star->Seed, star->SolarSystem);
    star->PlayLandFX();
    Constants::AccessingSolarSystem = true;
    // The camera saves its position before zooming and the rings store their angle, so both must
    // be told before the scene is replaced.
    if (GalaxyCamera* camera = GalaxyCamera::Instance()) camera->OnSolarSystemSelected(star);
    OnSolarSystemEntering();
    if (GalaxyRings* rings = m_galaxyRings.Get()) rings->OnEnterSolarSystem();
    StartSequence(LoadSolarSystem());
}

vx::Sequence GalaxySolarSystemManager::LoadSolarSystem() {
    // 0.5 seconds is shorter than the camera's 0.6-second zoom, so loading is asked for when 0.5 /
    // 0.6 = 83 percent of the zoom's time has passed.
    co_await vx::WaitSeconds{kLoadDelay};
    SceneController::LoadSolarSystem();
}
