#pragma once
// Whether this run has the developer cheats (--cheats). Without it neither the cheat keys nor
// the cheat panel exist, so no stray key can touch a player's save.

struct CheatSettings {
    static inline bool Enabled = false;
};
