#pragma once
// The interface icons, drawn by code into small textures once per process: flat shapes with a
// soft edge, white or in their own colour, so a button tints them as it dims.

#include "engine/render/Texture2D.h"

namespace ScreenIcons {

vx::TexturePtr Coin();       // a gold coin with a rim and a star
vx::TexturePtr Astronaut();  // a round helmet with a visor, on shoulders
vx::TexturePtr Rocket();     // a rocket stage with fins
vx::TexturePtr Gear();       // the settings cog
vx::TexturePtr Pause();      // two bars
vx::TexturePtr Video();      // a screen with a play triangle (the reward buttons)
vx::TexturePtr Planet();     // a ringed planet (the galaxy)
vx::TexturePtr Capsule();    // a capsule head (the capsule catalogue)
vx::TexturePtr Star();       // a five-pointed star (level badge, sparkles)
vx::TexturePtr Glow();       // a round soft glow for halos behind icons
vx::TexturePtr Share();      // three linked dots (sharing a flight)
vx::TexturePtr Trophy();     // a cup on a stand (achievements)
vx::TexturePtr Lock();       // a padlock (an achievement not yet earned, a capsule not found)
vx::TexturePtr Finger();     // a hand pointing up, its fingertip at the top middle (tutorial)
vx::TexturePtr Arrow();      // a chunky arrow pointing down (tutorial hints)

// Paints every icon not painted yet (a warm-up thread calls it while the first scene builds).
void PaintAll();

}  // namespace ScreenIcons
