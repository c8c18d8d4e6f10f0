#pragma once
// The galaxy map's screen (labels, hint, main panel) and the two popups of a discovery: the found
// popup on the map and the welcome popup of the solar-system screen.

namespace vx {
class Transform;
}

void BuildGalaxyScreen();
void BuildSolarSystemFound(vx::Transform* parent);
void BuildSolarSystemWelcome(vx::Transform* parent);
