#include "game/scenes/SaveNoticeBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/frame/SaveNotice.h"
#include "game/scenes/ScreenWidgets.h"

void BuildSaveNotice(vx::Transform* canvas) {
    using namespace ScreenWidgets;
    // Along the bottom edge, below the shop and the galaxy's buttons: under the top bar it
    // would cover the screens' titles.
    const glm::vec2 bottom{0.5f, 0.0f};
    vx::RectTransform* root = Fixed("SaveNotice", canvas, bottom, {1040, 62}, {0, 6});
    auto* notice = root->gameObject().AddComponent<SaveNotice>();
    vx::RectTransform* panel = Stretched("SaveNoticePanel", &root->transform());
    // Not a raycast target: the strip informs and never swallows a tap meant for the game.
    AddRounded(panel, glm::vec4(ScreenStyle::Red.r, ScreenStyle::Red.g, ScreenStyle::Red.b, 0.9f),
               40);
    notice->m_text = Label("SaveNoticeText", &panel->transform(), "", 36, {0.5f, 0.5f}, {0, 2},
                           {1000, 58});
    notice->m_panel = &panel->gameObject();
    panel->gameObject().SetActive(false);
}
