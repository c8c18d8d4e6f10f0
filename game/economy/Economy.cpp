/*
 * Turns progress through the solar systems into prices and rewards. Each public amount picks its
 * constants, step and multiplier, then goes through one of two wrappers that choose the progress
 * count: the current system's discovery position or the number of systems discovered. Both end in
 * CurveValue, which holds all the arithmetic, so a change there moves every amount. Progress is
 * read from GameSave on each call and nothing is cached.
 */
#include "game/economy/Economy.h"

#include <cmath>
#include <limits>

#include "game/localization/Formatting.h"
#include "game/frame/GameSave.h"
#include "game/frame/Constants.h"

namespace {

// Ceiling to int, saturating where a float beyond the int range would be undefined to convert.
int CeilToInt(float v) {
    // NaN fails both range comparisons below and would reach the cast; a negative count under a
    // fractional exponent produces one.
    if (std::isnan(v)) return 0;
    // Double holds the int limits exactly, whereas float would round the upper one up to
    // 2147483648.
    const double c = std::ceil(static_cast<double>(v));
    if (c >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (c <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(c);
}

}  // namespace

float Economy::CurveValue(int count, float baseValue, float exponent, float lastValue, int round,
                          int multiply) {
    if (round == 0) round = 1;  // a step of 0 would divide by zero; 1 leaves values unstepped
    const float t = static_cast<float>(count) / static_cast<float>(Constants::SolarSystemCount);
    const float p = std::pow(t, exponent);
    const float v = (p * lastValue + baseValue) / static_cast<float>(round);
    // Rounding up happens in units of the step, before multiplying. The boost bonus at count 25 is
    // 9379.375, or 1875.875 steps of 5, so 1876 steps give 9380.
    const int c = CeilToInt(v);
    // A 32-bit integer product: wraps (uint32) rather than overflowing.
    const auto n = static_cast<int>(static_cast<unsigned>(round) * static_cast<unsigned>(c) *
                                    static_cast<unsigned>(multiply));
    return static_cast<float>(Formatting::GetRoundedNumber(static_cast<float>(n)));
}

float Economy::GetValuesPerDiscovered(float baseValue, float exponent, float lastValue, int round,
                                      int multiply) {
    // Follows the system the player is in, so these amounts can change on moving to another one.
    const int count = GameSave::GetDiscoveredSeqIndex(GameSave::GetCurrentSolarSystemIndex());
    return CurveValue(count, baseValue, exponent, lastValue, round, multiply);
}

float Economy::GetValuesPerMaximum(float baseValue, float exponent, float lastValue, int round,
                                   int multiply) {
    const int count = GameSave::GetDiscoveredSolarSystemCount();
    return CurveValue(count, baseValue, exponent, lastValue, round, multiply);
}

// With nobody aboard the multiplier is 0 and so is the price. At count 25 the step is 500, so
// three aboard make 1500.
float Economy::AstronautCost(int astronautsInShip) {
    return GetValuesPerDiscovered(AstronautBaseCost, AstronautExponent,
                                  AstronautCostOnLastSolarSystem, 1, astronautsInShip);
}

// Expects at least five pods: four give a multiplier of 0, fewer a negative one.
float Economy::SpaceshipPodCost(int maxPods) {
    return GetValuesPerDiscovered(PodBaseCost, PodExponent, PodCostOnLastSolarSystem, 10,
                                  maxPods - 4);
}

float Economy::BoostCoinBonus() {
    return GetValuesPerDiscovered(BoostCoinBonusBase, BoostCoinBonusExponent,
                                  BoostCoinBonusOnLastSolarSystem, 5, 1);
}

float Economy::PlanetLandingBonus() {
    return GetValuesPerDiscovered(PlanetLandingBonusBase, PlanetLandingExponent,
                                  PlanetLandingBonusOnLastSolarSystem, 10, 1);
}

// Peaks at 600,000,000 on count 50, which still fits the int product in CurveValue.
float Economy::GalaxyShipLaunchCost() {
    return GetValuesPerMaximum(GalaxyLaunchBaseCost, GalaxyLaunchExponent,
                               GalaxyLaunchCostOnLastSolarSystem, 100, 1);
}
