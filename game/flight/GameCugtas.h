#pragma once
// One launch round, from the ignition tap to the game-over event: the boost time window (whose
// running out destroys the rocket), the sequences after ignition, each boost and each ending, the
// flight score and the highscore check, and the coins earned during the flight.

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/flight/BoostRankValue.h"
#include "game/flight/SpaceshipMaster.h"

class GameCugtas : public vx::SingletonBehaviour<GameCugtas> {
public:
    using FlightEndCause = SpaceshipMaster::FlightEndCause;

    // Coins earned during the current flight (boost bonuses and the landing bonus).
    static inline float TotalLaunchEarnings = 0;
    static inline vx::Event<FlightEndCause, bool> OnGameOver;  // (cause, highscore)
    // The launch, once the round's window is set: the screens switch to their flight look.
    static inline vx::Event<> OnRoundLaunched;
    // After the launch is counted (the ads' round, the stored launch count): the guided first
    // launch starts here.
    static inline vx::Event<> OnLaunchRecorded;
    // A landing's colony has been stored, a second before the game over: the ads may ask for a
    // review.
    static inline vx::Event<> OnLandingStored;
    // An explosion's ending begins: the screen's death effect plays.
    static inline vx::Event<> OnDeathStarted;
    // The boost meter turns on one second before the window opens and off after the last boost.
    static inline vx::Event<bool> OnBoostMeterEnabled;
    // The developers' boost switch (EditorCheats::BoostCheatOn, only with --cheats): a window
    // running out boosts by itself instead of exploding the rocket.
    static inline bool BoostCheatOn = false;
    // How the last flight ended, for inspection; none until a flight of this scene has ended.
    static inline std::optional<FlightEndCause> LastEndCause;

    float BoostTimeMax = 0;
    float BoostTimeLeft = 0;
    bool HighscoreMade = false;

    // (1 + 0.06 × discovery index) × (highest altitude × TravelScore), truncated.
    int TotalScore() const;
    static int TotalScoreFor(float highestAltitude, int discoveredIndex);
    // The stored height of the best flight, -1 before there is one.
    static float HighscoreAltitude();
    float HighestAltitude() const { return m_totalScore; }

    void OnFlightEnded(FlightEndCause cause);
    static void AddTotalScore(float score);
    void OnBoostInterrupted();

    // The next window after a boost that left `podsLeft` pods: from 1.0 s (two pods left) to
    // 2.5 s (a full rocket).
    static float WindowLength(int podsLeft, int maxPods);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    void OnLaunch();
    void OnBoostStarted(BoostRankValue boost, bool lastPod);
    void OnDescendStarted();
    void CheckHighscore();

    vx::Sequence IgnitionSequence();
    vx::Sequence BoostSequence(bool lastPod);
    vx::Sequence PlanetNotReachedSequence();
    vx::Sequence OnFlightLanded();
    vx::Sequence OnFlightExploded();
    vx::Sequence OnFlightStayedInSpace();

    float m_totalScore = 0;
    bool m_igniting = true;
    int m_discoveredIndex = 0;
    vx::SequenceHandle m_boostSequence;
    vx::Subscription m_launchedSub, m_boostStartedSub, m_descendSub, m_flightEndedSub;
};
