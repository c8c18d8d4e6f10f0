#pragma once
// The platform services of a scene: the desktop host behind the bridge, the bridge, the
// notifications (all three survive scene loads and are made once), and the popups of the
// services under the screens' popup managers.

// Call after the scene's screens are built (the popups go under their managers).
void BuildServices();
