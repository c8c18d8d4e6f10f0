#include "game/scenes/GalaxyScene.h"

#include "engine/core/GameObject.h"
#include "game/economy/IncomeManager.h"
#include "game/frame/Initializer.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/SceneObjectManager.h"

void BuildGalaxyScene() {
    vx::GameObject* entry = vx::GameObject::Create("Initializer");
    entry->AddComponent<Initializer>()->m_location = GameLocation::Galaxy;

    vx::GameObject* managers = vx::GameObject::Create("Managers");
    managers->AddComponent<ResourceManager>();
    managers->AddComponent<IncomeManager>();

    vx::GameObject* registry = vx::GameObject::Create("SceneObjectManager");
    registry->AddComponent<SceneObjectManager>()->CreateAnchors();
}
