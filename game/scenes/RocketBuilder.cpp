#include "game/scenes/RocketBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "game/content/CapsuleCatalogue.h"
#include "game/content/RocketModels.h"
#include "game/flight/RocketSettings.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/solarsystem/VesselLibrary.h"

RocketSceneObjects BuildRocket(const glm::vec3& launchPosition) {
    // Held creation steps: the settings below must be in place before the components wake.
    vx::BuildScope build;
    RocketSceneObjects out;

    vx::GameObject* libraryObject = vx::GameObject::Create("VesselLibrary");
    out.library = libraryObject->AddComponent<VesselLibrary>();
    out.library->m_spaceships = RocketModels::RocketModels();
    out.library->m_inventions = RocketModels::InventionModels();
    out.library->m_capsuleHeads = CapsuleCatalogue::Entries();

    vx::GameObject* rocket = vx::GameObject::Create("SpaceshipMaster");
    rocket->transform().SetPosition(launchPosition);
    rocket->transform().SetEulerAngles(RocketSettings::PadEuler);
    auto* body = rocket->AddComponent<vx::Rigidbody>();
    body->SetMass(RocketSettings::Mass);
    body->SetUseGravity(RocketSettings::UseGravity);
    body->SetDrag(RocketSettings::Drag);
    body->SetAngularDrag(RocketSettings::AngularDrag);
    // Given up outside planet range the rocket drifts and tumbles ever slower until it reaches a
    // planet or its float time runs out: it must never come to rest on its own.
    body->SetSleepingAllowed(false);

    SpaceshipMaster* master = rocket->AddComponent<SpaceshipMaster>();
    master->m_landingForce = RocketSettings::LandingForce;
    master->m_ignitionRotateCurve = RocketSettings::IgnitionRotateCurve();
    master->m_ignitionTime = RocketSettings::IgnitionTime;
    master->m_rotationSpeedMultiplier = RocketSettings::RotationSpeedMultiplier;
    out.spaceshipMaster = master;
    return out;
}

RocketSceneObjects BuildRocket() {
    return BuildRocket(RocketSettings::LaunchPosition);
}
