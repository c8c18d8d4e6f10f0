#pragma once
// Adds the app frame's keys to automation snapshots: scene, seed, coins, discovered systems and
// the selected solar system.

void RegisterFrameSnapshot();
