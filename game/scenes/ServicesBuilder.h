#pragma once
// The platform services of a scene: the desktop host behind the bridge, the bridge, the
// notifications (all three survive scene loads and are made once), and the hospital's tap area
// on the in-flight screen.

// Call after the scene's screens are built (the tap area goes on the in-flight screen). A scene
// that built its screens hands them over; otherwise they are looked up in the scene.
struct ScreenObjects;
void BuildServices(const ScreenObjects* screens = nullptr);
