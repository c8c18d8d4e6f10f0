#pragma once
// The developers' keys, cheat panel and on-screen log of a scene, built only when the game runs
// with --cheats (CheatSettings::Enabled). Call after the shared screen is built.

void BuildCheats();
