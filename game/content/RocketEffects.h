#pragma once
// The rocket's particle effects, made by code: thrust flames (big and small), the boost bursts
// of the three best ranks, the touchdown dust and the explosion, and the exhaust trail.

#include "engine/core/Prefab.h"
#include "game/flight/BoostRankValue.h"

namespace vx {
class GameObject;
class TrailRenderer;
}  // namespace vx

namespace RocketEffects {

// Designed for the local scale of 5 the pods give it (travel shrinks by 5, sizes do not).
vx::Prefab ThrustFXModel();
// Used at scale 1 under side boosters and the capsule.
vx::Prefab ThrustMiniFXModel();
// Great, Perfect and Insane have a burst; other ranks give an empty prefab.
vx::Prefab BoostFXModel(BoostRankValue::RankValue rank);
vx::Prefab LandFXModel();
vx::Prefab ExplosionFXModel();

// A "Trail" child of the rocket with the exhaust ribbon.
vx::TrailRenderer* AddTrail(vx::GameObject* rocket);

}  // namespace RocketEffects
