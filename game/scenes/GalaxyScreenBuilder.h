#pragma once
// The galaxy map's screen (labels, hint, main panel, the found popup) and the welcome popup that
// the solar-system screen opens after a discovery.

void BuildGalaxyScreen();
// Under the in-flight screen's popups; call after the solar-system screens are built.
void BuildSolarSystemWelcomePopup();
