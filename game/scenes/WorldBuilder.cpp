/*
 * Puts together the world of a flight: planets and their library, home planet, tower, astronauts
 * and camera, with the pad position as the common origin. BuildPlanetsAndCamera does the work
 * inside one BuildScope, so components can be added first and given their settings afterwards.
 * BuildCamera and PaintSky are its helpers for the camera object. The pointers come back in a
 * WorldSceneObjects, and the scene's fog is set last.
 */
#include "game/scenes/WorldBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "game/content/PlanetModels.h"
#include "game/solarsystem/ThemeData.h"
#include "game/content/WorldModels.h"
#include "game/content/WorldSettings.h"
#include "game/flight/AstronautManager.h"
#include "game/solarsystem/GameAreaBounds.h"
#include "game/flight/LaunchTower.h"
#include "game/solarsystem/OriginPlanet.h"
#include "game/flight/WorldCamera.h"
#include "game/solarsystem/SolarSystemThemes.h"
#include "game/solarsystem/PlanetLayer.h"
#include "game/solarsystem/PlanetLibrary.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/solarsystem/SolarSystem.h"

namespace {

// The sky before the backdrop tints it by height: the theme's background at the ground.
void PaintSky(vx::Camera& camera) {
    const SolarSystemTheme* theme = SolarSystemThemes::GetCurrentTheme();
    const std::vector<ThemeParameters>& skies = ThemeData::Skies();
    if (!theme || skies.empty()) return;
    // The cast to size_t also catches a negative index, which becomes a huge number: with 3 skies,
    // an index of 2 picks the last one, while 3 and -1 both fall back to sky 0.
    const ThemeParameters& sky = skies[std::size_t(theme->BackgroundIndex) < skies.size()
                                           ? std::size_t(theme->BackgroundIndex)
                                           : 0];
    camera.clearFlags = vx::CameraClear::Gradient;
    camera.backgroundColor = sky.BGGradient.Evaluate(0.0f);
    // The top takes the gradient's midpoint, so the gradient's upper half does not show in this
    // first sky.
    camera.backgroundTopColor = sky.BGGradient.Evaluate(0.5f);
}

// Puts the Camera, the WorldCamera and the play bounds on one object. The bounds go out through
// the reference because the return value carries the WorldCamera.
WorldCamera* BuildCamera(GameAreaBounds*& bounds) {
    vx::GameObject* go = vx::GameObject::Create("WorldCamera");
    go->SetTag("MainCamera");
    go->transform().SetPosition(WorldSettings::LaunchPad + WorldSettings::CameraStart);
    auto* camera = go->AddComponent<vx::Camera>();
    camera->fieldOfView = WorldSettings::CameraFieldOfView;
    camera->farClipPlane = WorldSettings::CameraFarClip;
    PaintSky(*camera);
    auto* world = go->AddComponent<WorldCamera>();
    world->m_moveXYSpeed = WorldSettings::CameraMoveXYSpeed;
    world->m_moveZSpeed = WorldSettings::CameraMoveZSpeed;
    bounds = go->AddComponent<GameAreaBounds>();
    return world;
}

}  // namespace

glm::vec3 LaunchPadPosition() {
    return WorldSettings::LaunchPad;
}

WorldSceneObjects BuildPlanetsAndCamera() {
    // A function-local static runs its initialiser once, so building the scene again does not
    // register the models a second time.
    static const bool registered = [] {
        PlanetModels::RegisterOriginPlanets();
        return true;
    }();
    (void)registered;
    PlanetLayer::Index();

    // Held creation steps: every setting below is in place before the components wake.
    vx::BuildScope build;
    WorldSceneObjects out;

    vx::GameObject* managerObject = vx::GameObject::Create("PlanetManager");
    out.planets = managerObject->AddComponent<PlanetManager>();
    out.planets->m_planetModel = WorldModels::PlanetObjectModel();
    vx::GameObject* libraryObject =
        vx::GameObject::Create("PlanetLibrary", &managerObject->transform());
    auto* library = libraryObject->AddComponent<PlanetLibrary>();
    library->PlanetLists = PlanetModels::PlanetCharts();
    library->DecorationPlanetLists = PlanetModels::DecorationLists();
    library->Asteroids = PlanetModels::AsteroidModels();

    out.solarSystem = vx::GameObject::Create("SolarSystem")->AddComponent<SolarSystem>();

    const glm::vec3 pad = WorldSettings::LaunchPad;
    out.origin = WorldModels::BuildOriginPlanet(pad, WorldSettings::HomePlanetRadius);
    out.tower = WorldModels::BuildLaunchTower(pad);

    // The hidden explosion figures wait at the pad, where the rocket is.
    vx::GameObject* astronauts = vx::GameObject::Create("AstronautManager");
    astronauts->transform().SetPosition(pad + glm::vec3(0, 2, 0));
    out.astronauts = astronauts->AddComponent<AstronautManager>();
    out.astronauts->m_astronautModel = WorldModels::AstronautModel();

    // Fills two fields: the return value gives camera, the reference argument gives bounds.
    out.camera = BuildCamera(out.bounds);

    // Far planets fade into the sky; the backdrop keeps the fog's colour on the sky's.
    vx::RenderSettings::fog = true;
    vx::RenderSettings::fogMode = vx::FogMode::Linear;
    // Linear fog begins at this distance and is complete at FogEnd; midway between them a planet
    // is half covered.
    vx::RenderSettings::fogStartDistance = WorldSettings::FogStart;
    vx::RenderSettings::fogEndDistance = WorldSettings::FogEnd;
    return out;
}
