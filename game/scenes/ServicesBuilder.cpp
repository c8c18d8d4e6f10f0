#include "game/scenes/ServicesBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/host/DesktopHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flight/MainInputButton.h"
#include "game/scenes/CheatsBuilder.h"
#include "game/scenes/ScreenBuilder.h"
#include "game/scenes/SocialPopups.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/PushNotifications.h"
#include "game/widgets/BetterButton.h"
#include "game/ui/HospitalTapArea.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_Ingame.h"

namespace {

// The hospital's tap area goes on the in-flight screen's canvas, after (so over) the full-screen
// tap button, and becomes that button's hospital input.
void BuildHospitalTapArea(UI_Ingame* ingame) {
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

void BuildServices(const ScreenObjects* screens) {
    // Settings are in place before any of these objects wakes.
    vx::BuildScope build;
    // The host first: the bridge looks it up when it wakes.
    vx::DesktopHost::Install();
    if (!AdsManagerInfo::Instance())
        vx::GameObject::Create("AdsManagerInfo")->AddComponent<AdsManagerInfo>();
    if (!PushNotifications::Instance())
        vx::GameObject::Create("PushNotifications")->AddComponent<PushNotifications>();
    BuildHospitalTapArea(screens ? screens->ingame
                                 : vx::GameObject::FindObjectOfType<UI_Ingame>(true));
    // Scenes with the shared screen (not the first, instant one) get the unlock toast and the
    // cheats of a --cheats run.
    if ((screens && screens->generic) || UI_Generic::Instance() ||
        vx::GameObject::FindObjectOfType<UI_Generic>(true)) {
        BuildAchievementToast();
        BuildCheats();
    }
}
