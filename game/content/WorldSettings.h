#pragma once
// The tuned values of the world of the solar-system scene (planets, home planet, tower, camera),
// in one place for a designer. Values fixed by the game's rules live with their classes; these
// are the ones left to taste.

#include <glm/glm.hpp>

namespace WorldSettings {

// Landable planets are unit spheres scaled by a draw in this range. The top stays below 4: a
// colonist is placed 4 units out from the centre and rayed down onto the surface, so the
// surface must lie inside that point. 2.4 to 3.4 keeps the planets as wide as a third of the
// view when the camera comes down on them after a landing.
inline constexpr glm::vec2 PlanetScaleMinMax{2.4f, 3.4f};
// The planet's own cloud layer and atmosphere shell, relative to its radius.
inline constexpr float AtmosphereShell = 1.22f;

// The home planet: big enough that only its cap shows under the pad, as a horizon.
inline constexpr float HomePlanetRadius = 40.0f;
// Where the rocket's bottom stands: on the pad at the top of the home planet.
inline constexpr glm::vec3 LaunchPad{0, 0.3f, 0};
// The tower stands beside the rocket, on the side away from the shop's pod button.
inline constexpr float TowerX = -2.4f;
// The hospital stands on the other side of the pad.
inline constexpr float HospitalX = 5.2f;

// The camera starts where it will settle behind the rocket on the pad, so the first frame
// shows the rocket rather than a glide in from the origin.
inline constexpr glm::vec3 CameraStart{0, 5.0f, -30.0f};
// Portrait: 60 degrees vertical show about 20 units across at the flight depth of 30, room for
// the fly-by points 5 units either side of a planet's centre.
inline constexpr float CameraFieldOfView = 60.0f;
// Following rates (fraction of the way per second): quick in the screen plane so the rocket
// stays centred through a boost, slower in depth so pulling back after the last pod is a glide.
inline constexpr float CameraMoveXYSpeed = 4.0f;
inline constexpr float CameraMoveZSpeed = 2.0f;
inline constexpr float CameraFarClip = 1500.0f;
// Linear fog along the view: the planet the rocket passes (30 away) is clear, the next ones up
// the stack (85 and more) soften into the sky.
inline constexpr float FogStart = 60.0f;
inline constexpr float FogEnd = 520.0f;

// Each colony cloud puff of a planet turns by up to this many degrees per frame per axis.
inline constexpr float CloudMaxRotateSpeed = 0.15f;

}  // namespace WorldSettings
