#pragma once
// The cheats' keys of the automation snapshot: whether the developer cheats are in the scene and
// whether the boost cheat is on.

void RegisterCheatsSnapshot();
