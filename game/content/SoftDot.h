#pragma once
// A 32 × 32 white dot whose alpha falls off smoothly from the centre to the rim: the soft puffs of
// smoke, dust and clouds.

#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"

vx::TexturePtr MakeSoftDotTexture(const char* name);

// A copy of a soft-puff material for large billows, drawn at lower resolution: piled many deep,
// their cost is the screens of blended fill they cover, and a soft edge does not show it.
vx::MaterialPtr MakeSoftBillow(const vx::MaterialPtr& puff, const char* name);
