#pragma once
// The tutorial's key of the automation snapshot's "game" object: what it shows now (welcome,
// banner, finger, hints, tap marker) and its stored flags.

// Adds the provider once per process; later calls do nothing.
void RegisterTutorialSnapshot();
