#include "game/economy/PopulationTargets.h"

#include <cmath>

#include "game/economy/Ranks.h"
#include "game/frame/Constants.h"

int PopulationTargets::GetPopulationTargetAtIndex(int index) {
    const float t = float(index) / float(Constants::SolarSystemCount);
    const float v = (BaseTarget + std::pow(t, Exponent) * TargetOnLastSolarSystem) / 10.0f;
    // Halfway values go to the even integer (the default rounding mode).
    return int(std::nearbyint(v)) * 10;
}

int PopulationTargets::PopulationTarget() {
    return GetPopulationTargetAtIndex(Ranks::CurrentRank.Index);
}
