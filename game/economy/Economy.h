#pragma once
// Every price and reward of the game comes from one curve: a base on the home solar system that
// rises as a power of the progress through the 50 systems to a fixed value on the last one, then
// is rounded up to a multiple of a step. Computed in single precision, in this order, so every
// device shows the same prices.

class Economy {
  public:
    static inline const float GalaxyLaunchBaseCost = 1000.0f;
    static inline const float GalaxyLaunchExponent = 3.75f;
    // Stored as last value minus base, rounded to float once (599998976).
    static inline const float GalaxyLaunchCostOnLastSolarSystem = 600000000.0f - 1000.0f;
    static inline const float PodBaseCost = 30.0f;
    static inline const float PodExponent = 3.25f;
    static inline const float PodCostOnLastSolarSystem = 8000000.0f - 30.0f;
    static inline const float BoostCoinBonusBase = 5.0f;
    static inline const float BoostCoinBonusExponent = 3.0f;
    static inline const float BoostCoinBonusOnLastSolarSystem = 75000.0f - 5.0f;
    static inline const float AstronautBaseCost = 0.0f;
    static inline const float AstronautExponent = 2.0f;
    // These two hold the last value itself, not a difference from the base.
    static inline const float AstronautCostOnLastSolarSystem = 2000.0f;
    static inline const float PlanetLandingBonusBase = 20.0f;
    static inline const float PlanetLandingExponent = 3.0f;
    static inline const float PlanetLandingBonusOnLastSolarSystem = 100000.0f;
    static inline const float PlanetMultiplier = 1.5f;

    // The curve at progress `count` of SolarSystemCount: a multiple of round × multiply.
    static float CurveValue(int count, float baseValue, float exponent, float lastValue, int round,
                            int multiply);
    // Over the current solar system's discovery position.
    static float GetValuesPerDiscovered(float baseValue, float exponent, float lastValue, int round,
                                        int multiply);
    // Over the number of discovered solar systems.
    static float GetValuesPerMaximum(float baseValue, float exponent, float lastValue, int round,
                                     int multiply);

    // The price of the next astronaut: the curve step times the astronauts already aboard.
    static float AstronautCost(int astronautsInShip);
    // The price of the next pod: the curve step times (pods - 4), so the sixth pod costs twice
    // the fifth.
    static float SpaceshipPodCost(int maxPods);
    static float BoostCoinBonus();
    static float PlanetLandingBonus();
    static float GalaxyShipLaunchCost();
};
