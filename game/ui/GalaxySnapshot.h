#pragma once
// The galaxy map's part of an automation snapshot: the stars, the ship, the ring's angle and the
// text of the focused field.

void RegisterGalaxySnapshot();
