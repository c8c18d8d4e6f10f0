#pragma once
// Registers the game's three scenes and its named resources with the running engine.

void RegisterGameScenes();
// Adds the game's keys to automation snapshots (once per process).
void RegisterGameSnapshot();
// The first scene of an app launch.
inline constexpr const char* kFirstScene = "Init";
