#pragma once
// The game's sounds are synthesized once per process (a few tenths of a second of work). The game
// runs this on a thread of its own (a std::jthread, joined when it goes) while the window opens and
// the first scene builds; a scene that asks for a set before it is ready waits for it (each set is
// built once, by whichever thread asks first).

void WarmUpSounds();
