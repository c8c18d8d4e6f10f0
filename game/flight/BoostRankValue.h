#pragma once
// The rank records of a boost tap: how late in the window the tap came decides the rank, and each
// rank carries its own threshold, highlight colour and camera shake.

#include <glm/glm.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "game/solarsystem/CameraShakeValues.h"

struct BoostRankValue {
    enum class RankValue : int { Insane = 0, Perfect = 1, Great = 2, Good = 3, OK = 4 };

    RankValue Rank = RankValue::OK;
    // The entry is taken when the used fraction of the window is strictly greater.
    float Value = 0;
    CameraShakeValues CameraShake;
    glm::vec4 Color{1};

    // "Insane" … "OK" (automation and logs); unknown values read as "OK" like the meter does.
    static std::string_view RankName(RankValue rank);
};

struct BoostRankValues {
    // Exactly five entries, strictest first: Insane, Perfect, Great, Good, OK.
    std::vector<BoostRankValue> Values;
};
