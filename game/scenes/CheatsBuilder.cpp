/*
 * Builds the developers' tools on a canvas of their own: a column of buttons that call
 * RuntimeCheats, an on-screen log, and the object with EditorCheats. Nothing is created unless
 * cheats are enabled. The buttons reach their component through a checked reference, and the log
 * button switches the log box by itself.
 */
#include "game/scenes/CheatsBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cheats/CheatSettings.h"
#include "game/cheats/DebugLogger.h"
#include "game/cheats/EditorCheats.h"
#include "game/cheats/RuntimeCheats.h"
#include "game/scenes/CanvasOrders.h"
#include "game/scenes/ScreenWidgets.h"
#include "game/widgets/BetterButton.h"

namespace {

using namespace ScreenWidgets;
namespace Style = ScreenStyle;
using vx::RectTransform;

constexpr glm::vec4 kPanelButton{0.30f, 0.30f, 0.36f, 0.88f};
constexpr glm::vec2 kButtonSize{250, 80};
// With buttons 80 high, a step of 92 leaves a gap of 12 between rows.
constexpr float kButtonStep = 92;

template <class F>
ButtonParts CheatButton(RectTransform* column, const char* name, const char* caption, int row, F action) {
    // Placed from the column's top left corner downwards: row 0 is at y = 0 and row 3 at y = -276.
    ButtonParts b = Button(name, T(column), {0, 1}, kButtonSize, {0, -row * kButtonStep}, kPanelButton,
                           caption, 34);
    b.button->OnClick.Add(action);
    if (b.label) {  // the English captions are longer: they shrink to the button
        b.label->wrap = false;
        b.label->bestFit = true;
        b.label->minSize = 20;
        b.label->maxSize = 34;
    }
    return b;
}

}  // namespace

void BuildCheats() {
    if (!CheatSettings::Enabled) return;
    // Holds back the components' wake steps until this function ends, so fields such as
    // m_hideOnStart and m_text are set before they are read.
    vx::BuildScope build;
    vx::GameObject::Create("EditorCheats")->AddComponent<EditorCheats>();

    vx::Canvas* canvas = vx::Canvas::Create("CheatsCanvas", CanvasOrder::Cheats);
    auto* cheats = canvas->gameObject().AddComponent<RuntimeCheats>();
    cheats->m_hideOnStart = false;  // a desktop build shows its panel
    vx::Ref<RuntimeCheats> panel(cheats);
    // Makes a click handler from a member function: call(&RuntimeCheats::AddCoins) returns a
    // lambda that resolves the reference at each click and does nothing if the component is gone.
    auto call = [panel](void (RuntimeCheats::*action)()) {
        return [panel, action] {
            if (RuntimeCheats* p = panel.Get()) (p->*action)();
        };
    };

    // 9 * 92 = 828 high, one step for each of the eight cheats and the log button. A further row
    // needs a larger factor to stay inside the column.
    RectTransform* column =
        Fixed("CheatsPanel", &canvas->transform(), {0, 0.5f}, {250, 9 * kButtonStep}, {16, 420}, {0, 1});
    int row = 0;
    CheatButton(column, "cheats-add-coins", "+9999999 金币", row++, call(&RuntimeCheats::AddCoins));
    CheatButton(column, "cheats-unlock-all", "解锁全部星系", row++,
                call(&RuntimeCheats::UnlockAllSolarSystems));
    CheatButton(column, "cheats-max-out", "全部星系满员", row++,
                call(&RuntimeCheats::MaxOutAllSolarSystems));
    CheatButton(column, "cheats-unlock-capsules", "解锁太空舱", row++, call(&RuntimeCheats::UnlockCapsules));
    ButtonParts insane =
        CheatButton(column, "cheats-insane", "无敌助推", row++, call(&RuntimeCheats::ToggleInsane));
    // The component gets this button's label, so the caption can follow the state that
    // ToggleInsane switches.
    cheats->m_insaneText = insane.label;
    CheatButton(column, "cheats-launch-ship", "发射银河飞船", row++,
                call(&RuntimeCheats::ForceLaunchGalaxyShip));
    CheatButton(column, "cheats-reset", "删除存档", row++, call(&RuntimeCheats::Reset));
    CheatButton(column, "cheats-ads", "广告测试", row++, call(&RuntimeCheats::OpenMediationTestScreen));

    // The on-screen log beside the panel, shown and hidden by its button; it collects the lines
    // from the scene's start either way.
    RectTransform* logBox = Fixed("DebugLog", &canvas->transform(), {1, 0.5f}, {780, 520}, {-16, 420},
                                  {1, 1});
    AddRounded(logBox, glm::vec4(0, 0, 0, 0.6f), 16);
    vx::Text* text = Label("DebugLogText", T(logBox), "", 22, {0.5f, 0.5f}, {0, 0}, {750, 490}, false);
    text->alignment = vx::TextAnchor::LowerLeft;
    text->localized = false;  // the game's own log lines, as written
    text->wrap = true;
    // The logger sits on the canvas and not in the box, so switching the box off leaves the logger
    // active.
    auto* logger = canvas->gameObject().AddComponent<DebugLogger>();
    logger->m_text = text;
    logBox->gameObject().SetActive(false);
    vx::Ref<vx::GameObject> log(&logBox->gameObject());
    CheatButton(column, "cheats-log", "日志", row++, [log] {
        // Reads the box's own state at each click, so the toggle stays right even if something
        // else has shown or hidden the box.
        if (vx::GameObject* g = log.Get()) g->SetActive(!g->ActiveSelf());
    });
}
