/*
 * Assembles the galaxy map out of game objects and components. BuildGalaxyScene drives the work,
 * and the local helpers each build one kind of object: backdrop star, map star, ship or camera
 * rig. Helpers return the component or factory that the scene must wire up, except BuildCamera,
 * which connects its own parts. The order matters: managers and screens come first, then the
 * rings, the stars placed under them and the ship. References between objects are set directly as
 * fields here.
 */
#include "game/scenes/GalaxyScene.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioMaster.h"
#include "game/audio/AudioMusicSource.h"
#include "game/audio/HapticsManager.h"
#include "game/content/GalaxyModels.h"
#include "game/content/GalaxySounds.h"
#include "game/content/GenericSounds.h"
#include "game/economy/IncomeManager.h"
#include "game/economy/PopulationIncome.h"
#include "game/economy/Ranks.h"
#include "game/flight/CameraBounds.h"
#include "game/flight/UserInput.h"
#include "game/startup/Initializer.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/SceneObjectManager.h"
#include "game/galaxy/GalaxyCamera.h"
#include "game/galaxy/GalaxyInputManager.h"
#include "game/galaxy/GalaxyLayout.h"
#include "game/galaxy/GalaxyRings.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/galaxy/GalaxySolarSystemStar.h"
#include "game/galaxy/GalaxySpaceship.h"
#include "game/galaxy/GalaxySpaceshipSFX.h"
#include "game/galaxy/GalaxyVisualManager.h"
#include "game/galaxy/PinchZoom.h"
#include "game/scenes/GalaxyScreenBuilder.h"
#include "game/scenes/ScreenBuilder.h"
#include "game/scenes/ServicesBuilder.h"
#include "game/services/AdManager.h"

namespace {

// The map lies in the x-z plane; the camera looks down on it at this pitch.
constexpr float kCameraPitch = 52.0f;
// At this rate a full turn takes 360 / 1.2 = 300 seconds.
constexpr float kRingTurn = 1.2f;  // degrees per second

// Returns a factory, not a star: each call of the result creates a new object under the given
// parent.
vx::Prefab BackdropStar() {
    // Mesh and material are static, so they are built once, on the first call, and every backdrop
    // star gets the same pair. The lambda can use them after this function returns without
    // capturing them.
    static vx::MeshPtr mesh = vx::MeshFactory::Icosphere(0.5f, 1);
    static vx::MaterialPtr material =
        std::make_shared<vx::Material>(vx::MaterialMode::Unlit, glm::vec4(0.85f, 0.85f, 1.0f, 1.0f));
    return [](vx::Transform* parent) {
        vx::GameObject* star = vx::GameObject::Create("Star", parent);
        auto* mr = star->AddComponent<vx::MeshRenderer>();
        mr->mesh = mesh;
        mr->material = material;
        return star;
    };
}

// Colour keys run from position 0 to 1, so 0.3 lands exactly on the gold key and 1 on the blue
// one. Both alpha keys are 1, which keeps the colours opaque across the range.
vx::Gradient StarColors() {
    // Warm white, gold, orange, rose and a cool blue: cheerful suns, never muddy.
    return vx::Gradient({{{1.0f, 0.95f, 0.8f}, 0.0f},
                         {{1.0f, 0.8f, 0.35f}, 0.3f},
                         {{1.0f, 0.55f, 0.35f}, 0.55f},
                         {{1.0f, 0.55f, 0.75f}, 0.75f},
                         {{0.55f, 0.75f, 1.0f}, 1.0f}},
                        {{1, 0}, {1, 1}});
}

// Builds one tappable star with its body, planets and landing effect as children, so they move
// with it. The seed is passed on to the planet system only.
GalaxySolarSystemStar* BuildStar(vx::Transform* parent, const glm::vec3& position, int modelSeed) {
    vx::GameObject* go = vx::GameObject::Create("GalaxyStar", parent);
    go->transform().SetPosition(position);
    auto* collider = go->AddComponent<vx::CapsuleCollider>();
    collider->SetIsTrigger(true);
    auto* star = go->AddComponent<GalaxySolarSystemStar>();
    // The tap area is sized from the star component's own fields, so this has to come after that
    // component is added. Change the tap size there, not here.
    collider->SetRadius(star->m_tapRadius);
    collider->SetHeight(star->m_tapHeight);
    star->m_starColor = StarColors();
    star->m_star = GalaxyModels::StarBody(&go->transform());
    star->m_solarSystem = GalaxyModels::PlanetSystem(&go->transform(), modelSeed);
    vx::GameObject* fx = GalaxyModels::Burst(&go->transform(), {1.0f, 0.9f, 0.6f, 1.0f});
    star->m_landFX = fx->AddComponent<StarLandFX>();
    return star;
}

// Builds the ship at the scene root and returns it switched off. The caller keeps the pointer, so
// the ship can be reached while it is inactive.
GalaxySpaceship* BuildShip() {
    vx::GameObject* go = vx::GameObject::Create("GalaxySpaceship");
    go->SetTag("Player");
    auto* rb = go->AddComponent<vx::Rigidbody>();
    rb->SetUseGravity(false);
    rb->SetMass(1);
    // Kinematic and without gravity: forces do not move the body, so its position comes from code.
    rb->SetIsKinematic(true);
    go->AddComponent<vx::SphereCollider>()->SetRadius(0.25f);
    auto* sfx = go->AddComponent<GalaxySpaceshipSFX>();
    sfx->m_flying = GalaxySounds::Flying();
    sfx->m_launch = GalaxySounds::Launch();
    sfx->m_land = GalaxySounds::Land();
    auto* ship = go->AddComponent<GalaxySpaceship>();
    ship->m_rotateNode = GalaxyModels::Ship(&go->transform());
    vx::GameObject* fx = GalaxyModels::Burst(&go->transform(), {1.0f, 0.7f, 0.3f, 1.0f});
    ship->m_launchFX = fx->AddComponent<StarLandFX>();
    // Done last, once the components, model and launch effect are all in place.
    go->SetActive(false);  // shown one second after the launch
    return ship;
}

// Creates the camera rig and the two trigger boxes it depends on: one limits where the view may
// rest, the other catches projected screen points. They sit on different layers so that a ray
// meant for the drag plane need not meet the bounds.
void BuildCamera() {
    vx::GameObject* rig = vx::GameObject::Create("GalaxyCamera");
    rig->SetTag("MainCamera");
    rig->transform().SetLocalEulerAngles({kCameraPitch, 0, 0});
    auto* camera = rig->AddComponent<vx::Camera>();
    camera->clearFlags = vx::CameraClear::Gradient;
    camera->backgroundColor = {0.12f, 0.05f, 0.26f, 1};
    camera->backgroundTopColor = {0.01f, 0.01f, 0.06f, 1};
    camera->farClipPlane = 600;
    rig->AddComponent<PinchZoom>();
    auto* galaxyCamera = rig->AddComponent<GalaxyCamera>();

    // The map's bounds: where the resting point may go (out of the way of rays).
    vx::GameObject* bounds = vx::GameObject::Create("GalaxyCameraBounds");
    bounds->SetLayer(vx::Layers::kIgnoreRaycast);
    bounds->transform().SetPosition({0, 0, -1});
    auto* box = bounds->AddComponent<vx::BoxCollider>();
    box->SetIsTrigger(true);
    // With the centre at z = -1 and a depth of 2R + 2, the box spans z from -R - 2 to R, while x
    // spans -R to R. The extra 2 units therefore all fall on the low-z side. Change the centre and
    // the size together.
    box->SetSize({2 * GalaxyLayout::kRadius, 1, 2 * GalaxyLayout::kRadius + 2});
    galaxyCamera->m_bounds = bounds->AddComponent<CameraBounds>();

    // The drag plane under the map, which screen points are projected onto.
    vx::GameObject* plane = vx::GameObject::Create("GalaxyDragArea");
    plane->SetLayer(GalaxyCamera::kDragAreaLayer);
    plane->transform().SetPosition({0, -0.3f, 0});
    auto* planeBox = plane->AddComponent<vx::BoxCollider>();
    planeBox->SetIsTrigger(true);
    // The slab reaches 200 units each way from the centre, and its top face lies at y = -0.3 +
    // 0.025 = -0.275, just under the map plane. Points that project beyond its edge do not hit it.
    planeBox->SetSize({400, 0.05f, 400});
}

}  // namespace

// Builds the whole scene in one pass; the order of the steps below is part of the setup.
void BuildGalaxyScene() {
    vx::GameObject* entry = vx::GameObject::Create("Initializer");
    entry->AddComponent<Initializer>()->m_location = GameLocation::Galaxy;

    vx::GameObject* managers = vx::GameObject::Create("Managers");
    managers->AddComponent<ResourceManager>();
    managers->AddComponent<IncomeManager>();
    managers->AddComponent<PopulationIncome>();

    // The far star field lies deep under the map.
    vx::GameObject* registryObject = vx::GameObject::Create("SceneObjectManager");
    auto* registry = registryObject->AddComponent<SceneObjectManager>();
    registry->CreateAnchors();
    // Small stars are centred at y = -70 and big ones at y = -140, so the big ones form the deeper
    // layer.
    registry->StarSmallBounds = {{0, -70, 10}, {180, 30, 220}};
    registry->StarBigBounds = {{0, -140, 40}, {360, 40, 420}};
    auto* backdrop = vx::GameObject::Create("GalaxyVisualManager")->AddComponent<GalaxyVisualManager>();
    // The visual manager receives the factory and can make as many stars as it needs from it.
    backdrop->m_starModel = BackdropStar();
    backdrop->m_starScaleMinMax = {0.12f, 0.4f};

    // Fog is a global setting, not part of a scene object, so a value set by an earlier scene
    // could otherwise carry over.
    vx::RenderSettings::fog = false;
    vx::GameObject* sun = vx::GameObject::Create("Light");
    sun->transform().SetLocalEulerAngles({50, -30, 0});
    sun->AddComponent<vx::Light>()->intensity = 1.1f;
    BuildCamera();

    BuildGenericSounds(AudioMaster::Generic);
    managers->AddComponent<AudioManager>();
    managers->AddComponent<AudioMaster>();
    managers->AddComponent<HapticsManager>();
    managers->AddComponent<AdManager>();
    managers->AddComponent<Ranks>();
    vx::GameObject::Create("AudioMusicSource")->AddComponent<AudioMusicSource>();
    vx::GameObject* input = vx::GameObject::Create("Input");
    input->AddComponent<UserInput>();
    input->AddComponent<GalaxyInputManager>();

    // The shared screen gives the galaxy the top bar, the notices and the shared popups; the
    // map's own screen goes under it.
    BuildSharedScreen();
    BuildGalaxyScreen();

    // Built last: each star asks the galaxy screen for its label when it is initialised.
    vx::GameObject* ringsObject = vx::GameObject::Create("GalaxyRings");
    auto* rings = ringsObject->AddComponent<GalaxyRings>();
    rings->m_planetRotationSpeed = kRingTurn;
    // The stars get a node of their own under the rings object, while the dust hangs directly on
    // the rings object beside it.
    rings->m_planetParent = vx::GameObject::Create("Stars", &ringsObject->transform());
    GalaxyModels::GalaxyDust(&ringsObject->transform(), GalaxyLayout::kRadius);

    vx::GameObject* managerObject = vx::GameObject::Create("GalaxySolarSystemManager");
    // Added before the stars and the ship exist; its references are filled in over the steps that
    // follow.
    auto* manager = managerObject->AddComponent<GalaxySolarSystemManager>();
    manager->m_galaxyRings = rings;
    const auto& positions = GalaxyLayout::StarPositions();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        // Seeds are the index plus one: the first star gets 1, the second 2. Reordering the
        // layout's positions therefore changes which planet system appears at which place.
        GalaxySolarSystemStar* star =
            BuildStar(&rings->m_planetParent->transform(), positions[i], int(i) + 1);
        // The position at index 0 is the starting system, so the order of the layout list matters.
        // With an empty list the field would not be set here.
        if (i == 0) manager->m_startSolarSystem = star;
    }
    manager->m_galaxySpaceship = BuildShip();

    BuildServices();
}
