#pragma once
// The capsules' key of the automation snapshot's "game" object: found and total counts, the
// current capsule, and the panel with its buttons in list order.

// Adds the provider once per process; later calls do nothing.
void RegisterCapsuleSnapshot();
