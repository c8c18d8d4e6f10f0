/*
 * Assembles the flight scene in a fixed order: the entry object, the registry with its anchors,
 * the managers, then controllers, planets and camera, rocket and screens. The services follow the
 * screens they attach to, and the autoplayer comes last.
 */
#include "game/scenes/SolarSystemScene.h"

#include "engine/core/GameObject.h"
#include "game/economy/IncomeManager.h"
#include "game/economy/TimeManager.h"
#include "game/startup/Initializer.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/SceneObjectManager.h"
#include "game/scenes/FlightBuilder.h"
#include "game/scenes/GameRun.h"
#include "game/scenes/RocketBuilder.h"
#include "game/scenes/ScreenBuilder.h"
#include "game/scenes/ServicesBuilder.h"
#include "game/scenes/WorldBuilder.h"

void BuildSolarSystemScene() {
    vx::GameObject* entry = vx::GameObject::Create("Initializer");
    entry->AddComponent<Initializer>()->m_location = GameLocation::SolarSystem;

    vx::GameObject* registry = vx::GameObject::Create("SceneObjectManager");
    registry->AddComponent<SceneObjectManager>()->CreateAnchors();

    vx::GameObject* managers = vx::GameObject::Create("Managers");
    managers->AddComponent<ResourceManager>();
    // The income manager must be active before the time manager's creation step, which
    // delivers the offline seconds to it.
    managers->AddComponent<IncomeManager>();
    managers->AddComponent<TimeManager>();

    BuildFlightControllers();
    BuildPlanetsAndCamera();
    BuildRocket(LaunchPadPosition());
    const ScreenObjects screens = BuildSolarSystemScreens();
    // The screens must exist by now, because the hospital's tap area is hung on the in-flight one.
    // Handing the struct over spares a search of the scene for it.
    BuildServices(&screens);

    GameRun::AddAutoplayer();
}
