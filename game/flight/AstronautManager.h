#pragma once
// The rocket's passengers: the count aboard (loaded with the scene, cleared at every game over),
// the hidden figures that burst out when the rocket explodes, and the top-up at round start.

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Prefab.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/frame/PlayState.h"

class Astronaut;

class AstronautManager : public vx::SingletonBehaviour<AstronautManager> {
  public:
    static inline int& AstronautsInShip = PlayState::AstronautsInShip;
    // An explosion added its crew to the saved count of lost astronauts (the new total): the
    // leaderboard of lost astronauts hears of it.
    static inline vx::Event<long long> OnDeadAstronautsReport;
    // Hidden figures prepared for the explosion, at most kMaxExplosionFigures.
    static inline std::vector<vx::Ref<Astronaut>> AstronautObjects;

    // Setting: the astronaut model copied for every figure in the game.
    vx::Prefab m_astronautModel;

    static constexpr int kMaxExplosionFigures = 100;
    static constexpr int kRoundStartAstronauts = 20;

    // Population plus astronauts aboard has reached the solar system's limit.
    static bool IsSolarSystemFull();

    void AddAstronautInShip();
    // Puts astronauts earned away from their scene (a reward paid after the player left it)
    // aboard the rocket of that solar system: in the store, and in memory when a scene of that
    // system is on the pad, which writes its own count back with the next astronaut bought.
    static void AddAstronautsAboard(int seed, int count);
    void OnExplode();
    void OnGameOver(SpaceshipMaster::FlightEndCause cause, bool highscore);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    // A hidden figure with its body, kept for the explosion while there are fewer than 100.
    void AddExplosionFigure();

    vx::Subscription m_gameOverSub;
    vx::Subscription m_colonistModelSub;
};
