#pragma once
// The developers' keyboard: fast time, restarts, a wiped save, seeds, coins, capsules, and the
// boost switch that keeps a rocket whole. Built only when the game is started with --cheats.

#include "engine/core/Component.h"
#include "game/flight/GameCugtas.h"

class EditorCheats : public vx::Component {
public:
    // A boost window that runs out boosts the rocket instead of destroying it. Not saved.
    static inline bool& BoostCheatOn = GameCugtas::BoostCheatOn;

    // The coins keypad 0 … 7 add, exactly as 32-bit floats.
    static constexpr float KeypadCoins[8] = {0.7f,       12345.0f,     123456.0f,    1234567.0f,
                                             12345678.0f, 123456792.0f, 1234567936.0f, 12345678848.0f};

    // Every solar system discovered in index order (and restarts the scene); the second also
    // gives each a population of 1000.
    static void UnlockAllSolarSystems();
    static void MaxOutAllSolarSystems();
    // The seeds the arrow keys step to from the current solar system index.
    static int NextSeed(int index, int themeCount);
    static int PreviousSeed(int index);
    // The galaxy ship's launch, where a galaxy map can launch it.
    static void LaunchGalaxyShip();

    void Update() override;
    void OnDisable() override;

private:
    bool m_fastTime = false;
};
