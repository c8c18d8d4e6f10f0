#pragma once
// One capsule head of the catalogue: what the player can mount on top of the rocket, with the
// flag it flies and the satellite that brings it when it is found.

#include <string>

#include "engine/core/Prefab.h"
#include "engine/render/Texture2D.h"

struct BoxItem {
    bool Found = false;  // runtime: the player owns it
    // The capsule's number in the save. Must equal its position in the catalogue, because the
    // current capsule is saved by Index and read back as a position.
    int Index = 0;
    std::string Name;
    vx::Prefab Capsule;  // builds a SpaceshipCapsuleHead
    vx::TexturePtr FlagTexture;
    vx::Prefab Satellite;  // builds a CapsuleSatellite
    // Never offered as a random find; counts as unlocked for the counters.
    bool Exclusive = false;
};
