#pragma once
// Game-wide values: the seeds, the seed of the running scene, the non-repeatable generator for
// cosmetic variation and the tuning constants other subsystems read (each one's meaning belongs
// to its reader).

#include <glm/glm.hpp>

#include "engine/platform/TrueRandom.h"

class Constants {
  public:
    static inline int SolarSystemCount = 50;
    static inline int FirstSeed = 993;
    static inline int GalaxySeed = 1000;
    static inline int CurrentSeed = 0;
    // Cosmetic variation that need not repeat across devices (seeded from the clock).
    using TrueRandom = vx::TrueRandom;
    static inline float TravelScore = 15.0f;
    static inline glm::vec2 BoostMeterTimeMinMax = glm::vec2(1.0f, 2.5f);
    static inline float FlyForce = 100.0f;
    static inline float BoostForce = 550.0f;
    static inline float PlanetGravityFieldRadius = 100.0f;
    static inline float FirstPlanetHeight = 145.0f;
    static inline float PlanetDistance = 80.0f;
    static inline int LandablePlanetCount = 10;
    static inline int MaxPopulationOnSolarSystem = 1000;
    static inline int CoinStartAmount = 0;
    static inline float IncomePerSecondLimitForBonusStuff = 0.05f;
    static inline bool AccessingSolarSystem = false;
    static inline int StartYear = 2022;

    // Makes `seed` the running scene's seed; a solar system's seed is also remembered as the
    // selected one (never the galaxy seed).
    static void SetSeed(int seed);
    // Marks the home solar system discovered, first in the order, founded in StartYear.
    static void SaveDefaults();

    // Four decimals of resolution, in [min, max) (min itself when the range is empty).
    static float GetTrueRandomFloat(float min, float max);
    // In [min, max) (min itself when the range is empty).
    static int GetTrueRandomInt(int min, int max);
    static float GetTrueRandomFloatWithInvert(float min, float max);
};
