#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "game/frame/Initializer.h"
#include "game/frame/SceneController.h"
#include "game/frame/TranslateScreen.h"
#include "game/scenes/GalaxyScene.h"
#include "game/scenes/SolarSystemScene.h"

namespace {

void BuildInitScene() {
    vx::GameObject* entry = vx::GameObject::Create("Initializer");
    entry->AddComponent<Initializer>()->m_location = GameLocation::Initializer;
}

vx::GameObject* BuildTranslateScreen(vx::Transform* parent) {
    vx::GameObject* screen = vx::GameObject::Create(TranslateScreen::ResourceName, parent);
    screen->AddComponent<TranslateScreen>();
    return screen;
}

}  // namespace

void RegisterGameScenes() {
    vx::SceneManager& scenes = vx::SceneManager::Current();
    scenes.Register(SceneController::InitScene, BuildInitScene);
    scenes.Register(SceneController::SolarSystemScene, BuildSolarSystemScene);
    scenes.Register(SceneController::GalaxyScene, BuildGalaxyScene);
    vx::Resources::Register(TranslateScreen::ResourceName, BuildTranslateScreen);
}
