#pragma once
// The backdrop's object models, made by code and shared: background and asteroid holders (their
// planet shapes come from the planet library), small and big stars, and soft glows.

#include "engine/core/Prefab.h"

namespace BackdropModels {

vx::Prefab BackgroundPlanet();
vx::Prefab Asteroid();
vx::Prefab SmallStar();
vx::Prefab BigStar();
vx::Prefab Glow();

}  // namespace BackdropModels
