#pragma once
// A 32 × 32 white dot whose alpha falls off smoothly from the centre to the rim: the soft puffs of
// smoke, dust and clouds.

#include "engine/render/Texture2D.h"

vx::TexturePtr MakeSoftDotTexture(const char* name);
