/*
 * Ties scene and resource names to the functions that build them. Registering stores the functions
 * and builds nothing; a scene's objects are made when the scene manager runs its builder. The
 * names come from constants of the classes that ask for them, so both sides stay in step.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneManager.h"
#include "game/flight/FlightSnapshot.h"
#include "game/flight/RocketSnapshot.h"
#include "game/frame/FrameSnapshot.h"
#include "game/startup/Initializer.h"
#include "game/loading/SceneController.h"
#include "game/loading/TranslateScreen.h"
#include "game/cheats/CheatsSnapshot.h"
#include "game/ui/GalaxySnapshot.h"
#include "game/localization/LanguageInit.h"
#include "game/scenes/GalaxyScene.h"
#include "game/scenes/ServicesBuilder.h"
#include "game/scenes/SolarSystemScene.h"
#include "game/services/ServicesSnapshot.h"
#include "game/services/SocialSnapshot.h"
#include "game/solarsystem/WorldSnapshot.h"
#include "game/ui/CapsuleSnapshot.h"
#include "game/ui/ScreenSnapshot.h"
#include "game/ui/TutorialSnapshot.h"

namespace {

// Looks for LanguageInit first, so building this scene again while that object still lives does
// not add a second one.
void BuildInitScene() {
    // Before the entry object, so the table is filled before "Init" hands over.
    if (!vx::GameObject::Find("LanguageInit"))
        vx::GameObject::Create("LanguageInit")->AddComponent<LanguageInit>();
    vx::GameObject* entry = vx::GameObject::Create("Initializer");
    entry->AddComponent<Initializer>()->m_location = GameLocation::Initializer;
    BuildServices();  // the host and the bridge exist from the first scene on
}

vx::GameObject* BuildTranslateScreen(vx::Transform* parent) {
    // The object carries the resource's own name, the same constant it is registered under.
    vx::GameObject* screen = vx::GameObject::Create(TranslateScreen::ResourceName, parent);
    screen->AddComponent<TranslateScreen>();
    return screen;
}

}  // namespace

// Has to run before the first scene is loaded, since a scene can be found by name only once it is
// registered.
void RegisterGameScenes() {
    vx::SceneManager& scenes = vx::SceneManager::Current();
    scenes.Register(SceneController::InitScene, BuildInitScene);
    scenes.Register(SceneController::SolarSystemScene, BuildSolarSystemScene);
    scenes.Register(SceneController::GalaxyScene, BuildGalaxyScene);
    vx::Resources::Register(TranslateScreen::ResourceName, BuildTranslateScreen);
}

// Has no guard of its own against a second call; the caller keeps to one.
void RegisterGameSnapshot() {
    RegisterFrameSnapshot();
    RegisterFlightSnapshot();
    RegisterRocketSnapshot();
    RegisterWorldSnapshot();
    RegisterScreenSnapshot();
    RegisterServicesSnapshot();
    RegisterSocialSnapshot();
    RegisterCheatsSnapshot();
    RegisterTutorialSnapshot();
    RegisterCapsuleSnapshot();
    RegisterGalaxySnapshot();
}
