#pragma once
// The rocket models, made by code: one per discovery position (the first solar system flies
// model 0), each a stack of ten pod slots (the capsule slot on top, nine boosters under it) in one
// of five shapes with its own accent colour, plus the invention models the level-up notice shows.

#include <vector>

#include "engine/core/Prefab.h"

namespace RocketModels {

// Slot placement along the rocket's long axis (+Y, nose up, capsule slot at 0).
inline constexpr float kFirstBoosterY = -1.2f;
inline constexpr float kPodSpacing = 1.8f;
inline constexpr int kPodSlots = 10;
inline constexpr int kShapeCount = 5;

// One model per discovery position of every solar system the galaxy holds (home + 50).
int ModelCount();
vx::Prefab RocketModel(int position);
std::vector<vx::Prefab> RocketModels();
// A small display rocket of the same position's look (no behaviour).
vx::Prefab InventionModel(int position);
std::vector<vx::Prefab> InventionModels();

}  // namespace RocketModels
