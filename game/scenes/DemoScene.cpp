/*
 * Registers a small test scene and a snapshot entry that reports on it. BuildDemo makes a camera,
 * a light, a turning sphere and a canvas with two labels and a button. A click raises one counter
 * and writes it to the count label, and the snapshot provider reads the same counter. Registering
 * builds nothing yet: the scene manager is given BuildDemo to run under the name "Demo".
 */
#include "game/scenes/DemoScene.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/automation/Snapshot.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/scenes/CanvasOrders.h"

namespace {

// Shared by the click handler and the snapshot provider, which is registered apart from the
// scene's objects. BuildDemo sets it back to 0, in step with the "0" its label starts with.
int g_demoClicks = 0;

class Spin : public vx::Component {
public:
    // Scaled by the frame time, so the sphere turns 30 degrees a second at any frame rate, a full
    // turn in 12 seconds.
    void Update() override { transform().Rotate({0, 30.0f * vx::Time::DeltaTime(), 0}); }
};

vx::Text* MakeLabel(const char* name, vx::Transform* parent, glm::vec2 pos, glm::vec2 size,
                    const std::string& text, float fontSize) {
    vx::RectTransform* rt = vx::RectTransform::Create(name, parent);
    rt->SetFixed({0.5f, 0.5f}, size, pos);
    auto* label = rt->gameObject().AddComponent<vx::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    label->bold = true;
    label->outline = true;
    return label;
}

void BuildDemo() {
    g_demoClicks = 0;
    vx::GameObject* cam = vx::GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -6});
    cam->AddComponent<vx::Camera>();

    vx::GameObject* sun = vx::GameObject::Create("Key Light");
    sun->transform().SetEulerAngles({40, 30, 0});
    sun->AddComponent<vx::Light>()->color = {1.0f, 0.92f, 0.8f};

    vx::GameObject* planet = vx::GameObject::Create("Sphere");
    auto* mr = planet->AddComponent<vx::MeshRenderer>();
    mr->mesh = vx::MeshFactory::Icosphere(1.5f, 3);
    mr->material = std::make_shared<vx::Material>(vx::MaterialMode::Lit, glm::vec4(0.9f, 0.45f, 0.3f, 1));
    planet->AddComponent<Spin>();

    vx::Canvas* canvas = vx::Canvas::Create("Canvas", CanvasOrder::Scene);
    vx::Transform* root = &canvas->transform();
    // Chinese, Latin letters, digits and punctuation in one string, so a glyph missing from any of
    // these groups shows at once.
    MakeLabel("title", root, {0, 600}, {1000, 160}, "点击开始游戏 1.23K", 80);
    vx::Text* count = MakeLabel("count", root, {0, -560}, {600, 100}, "0", 64);

    vx::RectTransform* buttonRt = vx::RectTransform::Create("demo", root);
    buttonRt->SetFixed({0.5f, 0.5f}, {420, 160}, {0, -760});
    auto* bg = buttonRt->gameObject().AddComponent<vx::Image>();
    bg->shape = vx::Image::Shape::RoundedRect;
    bg->color = {0.2f, 0.6f, 1.0f, 1.0f};
    auto* button = buttonRt->gameObject().AddComponent<vx::Button>();
    MakeLabel("demoLabel", &buttonRt->transform(), {0, 0}, {400, 140}, "点我", 64);
    // The handler tests this reference before it writes to the label; the counter goes up either
    // way.
    vx::Ref<vx::Text> countRef(count);
    button->OnClick.Add([countRef](const vx::PointerEvent&) {
        ++g_demoClicks;
        if (countRef) countRef->SetText(std::to_string(g_demoClicks));
    });
}

}  // namespace

void RegisterDemoScene() {
    vx::SceneManager::Current().Register("Demo", BuildDemo);
    vx::Snapshot::AddGameProvider([](nlohmann::json& game) {
        // The provider stays registered while other scenes run, so the name test keeps a leftover
        // count out of their snapshots.
        if (vx::SceneManager::Current().ActiveSceneName() == "Demo") game["demoClicks"] = g_demoClicks;
    });
}
