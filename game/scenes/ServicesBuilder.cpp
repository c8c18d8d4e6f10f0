#include "game/scenes/ServicesBuilder.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/host/DesktopHost.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flight/MainInputButton.h"
#include "game/scenes/ServicesPopups.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/PushNotifications.h"
#include "game/ui/BetterButton.h"
#include "game/ui/HospitalTapArea.h"
#include "game/ui/Popup.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_Ingame.h"

namespace {

vx::Transform* FindNamed(vx::Transform& root, std::string_view name) {
    if (root.gameObject().Name() == name) return &root;
    for (vx::Transform* child : root.Children())
        if (vx::Transform* t = FindNamed(*child, name)) return t;
    return nullptr;
}

// Puts this layer's popups under a screen's manager. A plain stand-in popup of one of these
// types is taken out first (deactivated, so the manager never lists it, and destroyed), and a
// type the screen already carries as its own class is left alone.
template <class Screen>
void BuildPopupsOf(const char* nodeName, const std::vector<Popup::Type>& types,
                   void (*build)(vx::Transform*)) {
    Screen* screen = vx::GameObject::FindObjectOfType<Screen>(true);
    if (!screen) return;
    vx::GameObject& owner = screen->gameObject();
    for (Popup* p : owner.GetComponentsInChildren<Popup>(true)) {
        if (std::find(types.begin(), types.end(), p->m_type) == types.end()) continue;
        if (typeid(*p) != typeid(Popup)) {
            vx::Log::Warning("The screen already has a popup of type " +
                             std::string(Popup::TypeName(p->m_type)) +
                             "; the services' one is not built.");
            return;
        }
        p->gameObject().SetActive(false);
        vx::GameObject::Destroy(&p->gameObject());
    }
    vx::Transform* parent = FindNamed(owner.transform(), nodeName);
    if (!parent)
        if (vx::Canvas* canvas = owner.GetComponentInChildren<vx::Canvas>(true))
            parent = &canvas->transform();
    if (parent) build(parent);
}

// The hospital's tap area goes on the in-flight screen's canvas, after (so over) the full-screen
// tap button, and becomes that button's hospital input.
void BuildHospitalTapArea() {
    UI_Ingame* ingame = vx::GameObject::FindObjectOfType<UI_Ingame>(true);
    if (!ingame) return;
    vx::Canvas* canvas = ingame->gameObject().GetComponentInChildren<vx::Canvas>(true);
    MainInputButton* input = ingame->gameObject().GetComponentInChildren<MainInputButton>(true);
    if (!canvas || !input) return;
    vx::RectTransform* rt = vx::RectTransform::Create("hospital", &canvas->transform());
    rt->SetFixed({0.5f, 0.5f}, {200, 200});
    vx::Image* area = rt->gameObject().AddComponent<vx::Image>();
    area->color = glm::vec4(0);  // the hospital itself is what the player sees
    area->shape = vx::Image::Shape::Circle;
    rt->gameObject().AddComponent<BetterButton>();
    rt->gameObject().AddComponent<HospitalTapArea>();
    input->m_hospitalInput = &rt->gameObject();
}

}  // namespace

void BuildServices() {
    // Settings are in place before any of these objects wakes.
    vx::BuildScope build;
    // The host first: the bridge looks it up when it wakes.
    vx::DesktopHost::Install();
    if (!AdsManagerInfo::Instance())
        vx::GameObject::Create("AdsManagerInfo")->AddComponent<AdsManagerInfo>();
    if (!PushNotifications::Instance())
        vx::GameObject::Create("PushNotifications")->AddComponent<PushNotifications>();
    BuildHospitalTapArea();
    using T = Popup::Type;
    BuildPopupsOf<UI_Generic>(
        "GenericPopups",
        {T::Settings, T::LevelUp, T::EarthTransmission, T::VideoFailed, T::VoyagerMessage,
         T::HatchFound, T::QuitDialog, T::NotificationPrompt, T::Help},
        &BuildGenericServicePopups);
    BuildPopupsOf<UI_Ingame>("IngamePopups", {T::LostAstronauts, T::Hospital},
                             &BuildIngameServicePopups);
}
