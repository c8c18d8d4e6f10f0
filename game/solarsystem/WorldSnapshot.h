#pragma once
// Adds the world's keys to the automation snapshot's "game" object: astronautsInShip,
// landingPlanet (index or null), withinPlanetRange and planets (index, position, scale,
// population, in stack order). Call once at start-up.

void RegisterWorldSnapshot();
