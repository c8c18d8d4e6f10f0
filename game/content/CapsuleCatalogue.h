#pragma once
// The capsule heads the player can mount, made by code: entry 0 is every player's capsule,
// entry 2 is exclusive (never a random find). Each has its name, model, flag, icon and the
// satellite that brings it.

#include <vector>

#include "engine/core/Prefab.h"
#include "engine/render/Texture2D.h"
#include "game/solarsystem/BoxItem.h"

namespace CapsuleCatalogue {

inline constexpr int kDefaultIndex = 0;
inline constexpr int kExclusiveIndex = 2;

int Count();
// The catalogue, Index equal to the position. Built once; flags and icons are shared.
std::vector<BoxItem> Entries();
vx::Prefab CapsuleModel(int index);
vx::Prefab SatelliteModel(int index);
vx::TexturePtr FlagTexture(int index);
vx::TexturePtr Icon(int index);
// Paints every capsule's icon and flag now: the icon warm-up thread does it while the first scene
// builds, before the rocket and the capsule buttons ask for them.
void PaintAll();

}  // namespace CapsuleCatalogue
