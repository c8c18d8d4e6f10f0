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
#include "game/audio/AudioManager.h"
#include "game/audio/AudioMaster.h"
#include "game/audio/AudioMusicSource.h"
#include "game/audio/HapticsManager.h"
#include "game/content/GenericSounds.h"
#include "game/content/ScreenIcons.h"
#include "game/economy/Ranks.h"
#include "game/services/AdManager.h"
#include "game/economy/ButtonBoostIncome.h"
#include "game/scenes/CanvasOrders.h"
#include "game/scenes/ScreenBuilder.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/scenes/ServicesBuilder.h"
#include "game/ui/BetterButton.h"

namespace {

using ScreenWidgets::Button;
using ScreenWidgets::ButtonParts;

// The double-income offer's button, with the time left while a boost runs.
void BuildBoostIncomeButton(vx::Transform* root) {
    using namespace ScreenWidgets;
    ButtonParts b = Button("boost", root, {1.0f, 0.0f}, {300, 300}, {-190, 440}, ScreenStyle::Green);
    auto* boost = b.root->gameObject().AddComponent<ButtonBoostIncome>();
    b.button->m_eventsOnClick.push_back([ref = vx::Ref<ButtonBoostIncome>(boost)](const vx::PointerEvent&) {
        if (ref) ref->OpenBoostPopup();
    });
    vx::Transform* face = &b.face->transform();
    DimWithButton(b, AddIcon(Fixed("Icon", face, {0.5f, 1.0f}, {130, 130}, {0, -20}), ScreenIcons::Video()));
    DimWithButton(b, Label("Caption", face, "双倍收入", 44, {0.5f, 0.0f}, {0, 86}, {280, 60}));
    vx::RectTransform* timer = Fixed("Timer", face, {0.5f, 0.0f}, {280, 56}, {0, 24});
    boost->m_timerContent = vx::Ref<vx::GameObject>(&timer->gameObject());
    boost->m_timerText = vx::Ref<vx::Text>(AddLabel(timer, "", 40, true, ScreenStyle::Gold));
}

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

    // The managers the shared screen and its buttons talk to.
    BuildGenericSounds(AudioMaster::Generic);
    managers->AddComponent<AudioManager>();
    managers->AddComponent<AudioMaster>();
    managers->AddComponent<HapticsManager>();
    managers->AddComponent<AdManager>();
    managers->AddComponent<Ranks>();
    vx::GameObject::Create("AudioMusicSource")->AddComponent<AudioMusicSource>();

    // The shared screen gives the galaxy the top bar (coins, income, rank), the notices and the
    // shared popups, among them the income-boost offer that the boost button opens.
    BuildSharedScreen();

    vx::Canvas* canvas = vx::Canvas::Create("GalaxyCanvas", CanvasOrder::Scene);
    vx::Transform* root = &canvas->transform();
    Label("title", root, {0.5f, 1.0f}, {0, -330}, {900, 140}, 96)->SetText("银河");
    BuildBoostIncomeButton(root);

    ButtonParts back = Button("back", root, {0.5f, 0.0f}, {460, 170}, {0, 200}, ScreenStyle::Blue,
                              "返回", 64);
    back.button->m_eventsOnClick.push_back(
        [](const vx::PointerEvent&) { SceneController::LoadSolarSystem(); });

    BuildServices();
}
