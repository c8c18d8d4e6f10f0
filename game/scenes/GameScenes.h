#pragma once
// Registers the game's three scenes and its named resources with the running engine.

void RegisterGameScenes();
// The first scene of an app launch.
inline constexpr const char* kFirstScene = "Init";
