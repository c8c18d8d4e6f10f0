/*
 * Switches the running scene's seed, writes the home system's starting record and draws random
 * numbers. SetSeed sets CurrentSeed before saving the selection, and the galaxy seed leaves that
 * selection untouched. Float draws go through the integer draw, scaled by 10000 and divided back.
 */
#include "game/frame/Constants.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "game/frame/GameSave.h"

namespace {

// Truncation toward zero that saturates instead of overflowing (a float outside the int range
// or NaN would be undefined behaviour in a plain cast).
int TruncateToInt(float value) {
    // NaN compares false with both limits below, so it would otherwise reach the cast.
    if (std::isnan(value)) return 0;
    const double d = std::trunc(static_cast<double>(value));
    if (d >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace

void Constants::SetSeed(int seed) {
    CurrentSeed = seed;
    if (CurrentSeed != GalaxySeed) GameSave::SaveCurrentSolarSystemIndex(CurrentSeed);
    vx::Log::Info("Seed set to: " + std::to_string(seed));
    if (CurrentSeed == 0) vx::Log::Warning("Seed is zero!");
}

void Constants::SaveDefaults() {
    // SaveSolarSystemData writes every field, so the record is read first to keep the ones not set
    // here.
    GameSave::SolarSystemData data = GameSave::GetSolarSystemData(FirstSeed);
    data.DiscoveredSeqIndex = 1;
    data.FoundingYear = StartYear;
    data.Status = GameSave::SolarSystemData::Discovered;
    GameSave::SaveSolarSystemData(FirstSeed, data);
}

int Constants::GetTrueRandomInt(int min, int max) {
    const int lo = min < max ? min : max;
    const int hi = min < max ? max : min;
    if (lo == hi) return lo;
    return TrueRandom::Range(lo, hi);
}

float Constants::GetTrueRandomFloat(float min, float max) {
    // Bounds 1.0 and 2.5 become 10000 and 25000; a draw of 17342 returns 1.7342.
    const int lo = TruncateToInt(min * 10000.0f);
    const int hi = TruncateToInt(max * 10000.0f);
    return static_cast<float>(GetTrueRandomInt(lo, hi)) / 10000.0f;
}

float Constants::GetTrueRandomFloatWithInvert(float min, float max) {
    const float v = GetTrueRandomFloat(min, max);
    return GetTrueRandomInt(0, 2) == 1 ? v : -v;
}
