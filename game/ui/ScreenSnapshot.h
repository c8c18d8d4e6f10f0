#pragma once
// The screens' keys of the automation snapshot's "game" object: income and boosts, rank and
// population, prices, the texts on screen, the open popups and the time scale.

// Adds the provider once per process; later calls do nothing.
void RegisterScreenSnapshot();
