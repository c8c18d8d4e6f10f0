#pragma once
// The automation snapshot's "openPopups": every screen's popup stack, bottom first, by type name.

// Adds the provider once per process; later calls do nothing. The screens' and the services'
// snapshot keys both ask for it, so the list is there whichever of them a run registers.
void RegisterPopupSnapshot();
