#pragma once
// What the two visitors of a landing planet (the voyager and the capsule satellite) do alike:
// they circle the planet about a random axis, ping every two seconds, and point the player to
// themselves with a tap marker the first time one appears.

#include <glm/glm.hpp>
#include <string_view>

#include "engine/core/Event.h"
#include "game/audio/AudioClipData.h"

namespace vx {
class Transform;
}

namespace VisitorMotion {

// The tap marker goes onto a visitor (its transform) or, with none, away (a visitor was tapped):
// the tutorial's indicators follow.
inline vx::Event<vx::Transform*> OnTapMarker;

// A random axis to circle about (never zero, which could not be turned about).
glm::vec3 RandomAxis();
// Shows the tap marker on the visitor once per save, remembered under shownKey.
void ShowTapOnce(std::string_view shownKey, vx::Transform& visitor);
// Moves the visitor on its orbit by this frame and pings when two seconds have gone by.
// Returns true in the frame it pinged.
bool Orbit(vx::Transform& visitor, const vx::Transform& centre, const glm::vec3& axis,
           float& pingTimer, const AudioClipData& ping);

}  // namespace VisitorMotion
