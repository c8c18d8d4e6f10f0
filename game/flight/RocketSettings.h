#pragma once
// The tuned values of the rocket's body and flight, in one place for a designer. The climb and
// boost forces are accelerations scaled by the physics step, so they are small numbers per
// second: the drag is what turns them into a top speed and decides how high a round climbs.

#include <glm/glm.hpp>

#include "engine/animation/AnimationCurve.h"

namespace RocketSettings {

// The pad's point when the scene gives none: the rocket's lowest point stands here.
inline constexpr glm::vec3 LaunchPosition{0, 0, 0};
// The body's forward axis is the rocket's long axis, so on the pad it points up.
inline constexpr glm::vec3 PadEuler{-90, 0, 0};

// Space: no gravity, and mass does not matter because every push is an acceleration.
inline constexpr float Mass = 1.0f;
inline constexpr bool UseGravity = false;
// A light drag caps the speed each boost can add: in the home system a rocket of five pods
// tapped late lands on the third planet and one tapped early on the first or second, and a full
// rocket of ten tapped late reaches the top planets (measured with the autoplayer). Without drag
// the speed only ever grows and every round overshoots the stack.
inline constexpr float Drag = 0.16f;
// Low, so a rocket given up outside planet range keeps its slow tumble.
inline constexpr float AngularDrag = 0.05f;

// Seconds from the ignition tap to the first boost window (at least 1: the meter shows one
// second before the window opens).
inline constexpr float IgnitionTime = 2.0f;
// How fast the rocket turns to its motion (fraction of the way per second at a curve value of 1);
// the ignition curve eases it in as it lifts off.
inline constexpr float RotationSpeedMultiplier = 4.0f;
// Pull towards the landing planet, units per second squared: with the drag that rises to 0.75
// after the last pod it settles near 40 units per second, so the rocket curves in within a few
// seconds instead of orbiting.
inline constexpr float LandingForce = 30.0f;

// Ignition progress (0..1) → turning speed and climb thrust factor: a soft lift-off that reaches
// full thrust as ignition ends.
vx::AnimationCurve IgnitionRotateCurve();

}  // namespace RocketSettings
