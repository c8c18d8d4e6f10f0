/*
 * Holds the flight clock and the boost tallies between events, and offers static report calls that
 * need no instance.
 */
#pragma once
// Watches the flight for achievements and reports them to the facade.

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/flight/BoostRankValue.h"
#include "game/flight/SpaceshipMaster.h"

class AchievementManager : public vx::SingletonBehaviour<AchievementManager> {
public:
    static void ReportAchievementGold();
    static void ReportColonizer();
    static void ReportANewStart();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnPopulationCounted();
    void OnLastBoostUsed();
    void OnBoostStarted(BoostRankValue boost, bool lastPod);
    void OnGameOver(SpaceshipMaster::FlightEndCause cause, bool highscore);

    float m_timeAfterLaunch = 0;
    bool m_lastBoostWasInsane = false;
    // Insane boosts in a row; another rank sets it to 0 but leaves m_insaneCount alone.
    int m_continuousInsanes = 0;
    int m_insaneCount = 0;
    // m_populationSub is made in Awake and outlasts OnDisable, which resets the other three.
    vx::Subscription m_lastBoostSub, m_boostSub, m_gameOverSub, m_populationSub;
};
