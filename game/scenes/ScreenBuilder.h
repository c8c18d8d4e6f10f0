#pragma once
// Builds the interface of the solar-system scene: the shared screen (top bar with coins, income
// and rank, notices, the popups that open anywhere, pause page, tutorial hints, death effect,
// fade) and the in-flight screen (tap button, shop, boost meter, flight score, landing bonus,
// game-over panel, pause control), plus the best-height marker in the world.
//
// Call it after BuildFlightControllers() (the sounds and managers) in the same build; the rocket,
// planets and camera may come before or after.

class UI_Ingame;
class UI_Generic;

struct ScreenObjects {
    UI_Ingame* ingame = nullptr;
    UI_Generic* generic = nullptr;
};

ScreenObjects BuildSolarSystemScreens();
// Only the shared screen (top bar, notices, shared popups, pause page, fade): for scenes with no
// flight, such as the galaxy.
UI_Generic* BuildSharedScreen();
