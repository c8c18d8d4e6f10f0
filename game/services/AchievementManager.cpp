/*
 * Turns flight events into achievement reports. Boosts, the last boost, the round's end and
 * population recounts arrive through subscriptions, and the handlers compare small counters and
 * static flight values with fixed thresholds. Update supplies the clock that the last-boost check
 * reads. Nothing here remembers what was reported, so a condition that holds again is reported
 * again.
 */
#include "game/services/AchievementManager.h"

#include <string>

#include "engine/core/Time.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/frame/Constants.h"
#include "game/services/AchievementIDs.h"
#include "game/services/SocialManager.h"
#include "game/solarsystem/SolarSystem.h"

namespace {
using ID = AchievementIDs::ID;
void Report(ID id) {
    SocialManager::ReportProgress(std::string(AchievementIDs::GetPlatformID(id)), 100);
}
}  // namespace

void AchievementManager::ReportAchievementGold() {
    Report(ID::Gold);
}
void AchievementManager::ReportColonizer() {
    Report(ID::Colonizer);
}
void AchievementManager::ReportANewStart() {
    Report(ID::ANewStart);
}

void AchievementManager::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate stops before subscribing, or one recount would be reported twice.
    if (IsDuplicate()) return;
    // In Awake: every recount of the solar system reached the reports, enabled or not.
    m_populationSub =
        vx::Subscription(SolarSystem::OnPopulationCounted, [this] { OnPopulationCounted(); });
}

void AchievementManager::OnPopulationCounted() {
    if (SolarSystem::TotalSolarSystemPopulation >= Constants::MaxPopulationOnSolarSystem)
        ReportColonizer();
    // Above 199 means from 200 up, the same limit OnGameOver applies.
    if (AstronautManager::AstronautsInShip > 199) ReportANewStart();
}

void AchievementManager::OnEnable() {
    SocialManager::Install();  // the save's leaderboard reports go where the achievements go
    m_lastBoostSub =
        vx::Subscription(OperateManager::OnLastBoostUsed, [this] { OnLastBoostUsed(); });
    m_boostSub = vx::Subscription(OperateManager::OnBoostStarted,
                                  [this](BoostRankValue b, bool last) { OnBoostStarted(b, last); });
    m_gameOverSub =
        vx::Subscription(GameCugtas::OnGameOver,
                         [this](SpaceshipMaster::FlightEndCause c, bool hs) { OnGameOver(c, hs); });
}

void AchievementManager::OnDisable() {
    m_lastBoostSub.Reset();
    m_boostSub.Reset();
    m_gameOverSub.Reset();
}

void AchievementManager::Update() {
    if (OperateManager::FlightOnGoing()) m_timeAfterLaunch += vx::Time::DeltaTime();
}

void AchievementManager::OnLastBoostUsed() {
    // Ten pods or more, used up in under 3 seconds: 2.9 s with 10 pods reports, 3.0 s or 9 pods
    // does not.
    if (m_timeAfterLaunch < 3.0f && OperateManager::MaxPods > 9) Report(ID::FastLifter);
}

// The streak ends at any other rank but the total does not: insane, insane, other, insane, insane
// reaches a total of 4 and reports Insanotron, while the streak is only 2, one short of Insane.
void AchievementManager::OnBoostStarted(BoostRankValue boost, bool) {
    if (boost.Rank != BoostRankValue::RankValue::Insane) {
        m_lastBoostWasInsane = false;
        m_continuousInsanes = 0;
        return;
    }
    m_lastBoostWasInsane = true;
    if (++m_insaneCount > 3) Report(ID::Insanotron);
    ++m_continuousInsanes;
    if (m_continuousInsanes > 2) Report(ID::Insane);
    if (m_continuousInsanes > 1 && OperateManager::PodsLeft <= 1) Report(ID::BurntButt);
}

void AchievementManager::OnGameOver(SpaceshipMaster::FlightEndCause cause, bool) {
    if (cause != SpaceshipMaster::FlightEndCause::Exploded) return;
    if (AstronautManager::AstronautsInShip >= 200) Report(ID::CriminalPunisher);
    if (GameCugtas* round = GameCugtas::Instance()) {
        const int score = round->TotalScore();
        // Both ends count: 9995 and 10005 report, 9994 and 10006 do not.
        if (score >= 9995 && score <= 10005) Report(ID::PreciseExploder);
    }
}
