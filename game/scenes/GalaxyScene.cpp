#include "game/scenes/GalaxyScene.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/Formatting.h"
#include "game/economy/IncomeManager.h"
#include "game/frame/Initializer.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/SceneController.h"
#include "game/frame/SceneObjectManager.h"
#include "game/galaxy/GalaxyVisualManager.h"
#include "game/scenes/ServicesBuilder.h"

namespace {

// The map of solar systems is not built yet; the scene shows the galaxy's star field, the
// balance, and the way back, so a player who opens it is never stuck.
class GalaxyScreen : public vx::Component {
public:
    vx::Ref<vx::Text> coins;
    void Update() override {
        if (coins) coins->SetText(Formatting::GetAbbreviatedNumber(ResourceManager::CoinCount()));
        if (vx::Input::GetKeyDown("Escape")) SceneController::LoadSolarSystem();
    }
};

class SlowTurn : public vx::Component {
public:
    void Update() override { transform().Rotate({0, 0, 2.0f * vx::Time::DeltaTime()}); }
};

vx::Prefab StarModel() {
    static vx::MeshPtr mesh = vx::MeshFactory::Icosphere(0.5f, 1);
    static vx::MaterialPtr material =
        std::make_shared<vx::Material>(vx::MaterialMode::Unlit, glm::vec4(1.0f, 0.97f, 0.9f, 1.0f));
    return [](vx::Transform* parent) {
        vx::GameObject* star = vx::GameObject::Create("Star", parent);
        auto* mr = star->AddComponent<vx::MeshRenderer>();
        mr->mesh = mesh;
        mr->material = material;
        return star;
    };
}

vx::Text* Label(const char* name, vx::Transform* parent, glm::vec2 anchor, glm::vec2 pos,
                glm::vec2 size, float fontSize) {
    vx::RectTransform* rt = vx::RectTransform::Create(name, parent);
    rt->SetFixed(anchor, size, pos);
    auto* t = rt->gameObject().AddComponent<vx::Text>();
    t->fontSize = fontSize;
    t->bold = true;
    t->outline = true;
    return t;
}

}  // namespace

void BuildGalaxyScene() {
    vx::GameObject* entry = vx::GameObject::Create("Initializer");
    entry->AddComponent<Initializer>()->m_location = GameLocation::Galaxy;

    vx::GameObject* managers = vx::GameObject::Create("Managers");
    managers->AddComponent<ResourceManager>();
    managers->AddComponent<IncomeManager>();

    vx::GameObject* registryObject = vx::GameObject::Create("SceneObjectManager");
    auto* registry = registryObject->AddComponent<SceneObjectManager>();
    registry->CreateAnchors();
    registry->StarSmallBounds = {{0, 0, 120}, {260, 420, 80}};
    registry->StarBigBounds = {{0, 0, 200}, {420, 700, 60}};
    registryObject->AddComponent<SlowTurn>();

    vx::RenderSettings::fog = false;
    vx::GameObject* cam = vx::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<vx::Camera>();
    camera->clearFlags = vx::CameraClear::Gradient;
    camera->backgroundColor = {0.10f, 0.05f, 0.22f, 1};
    camera->backgroundTopColor = {0.01f, 0.01f, 0.05f, 1};
    camera->farClipPlane = 600;

    vx::GameObject* stars = vx::GameObject::Create("GalaxyVisualManager");
    stars->AddComponent<GalaxyVisualManager>()->m_starModel = StarModel();

    vx::Canvas* canvas = vx::Canvas::Create("GalaxyCanvas");
    vx::Transform* root = &canvas->transform();
    Label("title", root, {0.5f, 1.0f}, {0, -160}, {900, 140}, 96)->SetText("银河");
    auto* screen = canvas->gameObject().AddComponent<GalaxyScreen>();
    screen->coins = vx::Ref<vx::Text>(Label("coins", root, {0.5f, 1.0f}, {0, -290}, {900, 90}, 64));

    vx::RectTransform* back = vx::RectTransform::Create("back", root);
    back->SetFixed({0.5f, 0.0f}, {460, 150}, {0, 200});
    auto* bg = back->gameObject().AddComponent<vx::Image>();
    bg->shape = vx::Image::Shape::RoundedRect;
    bg->cornerRadius = 40;
    bg->color = {0.25f, 0.55f, 1.0f, 1.0f};
    auto* button = back->gameObject().AddComponent<vx::Button>();
    button->OnClick.Add([](const vx::PointerEvent&) { SceneController::LoadSolarSystem(); });
    Label("backLabel", &back->transform(), {0.5f, 0.5f}, {0, 0}, {440, 130}, 60)->SetText("返回");

    BuildServices();
}
