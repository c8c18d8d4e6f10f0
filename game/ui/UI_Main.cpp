#include "game/ui/UI_Main.h"

#include "game/flight/MainInputButton.h"
#include "game/services/AdsManagerInfo.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UiNodes.h"

void UI_Main::Start() {
    SetNodeShown(m_capsulesButton, true);
}

// The capsule selection panel belongs to the capsule screens; the flag and the tap-to-start
// label already follow it, so the tap button's behaviour is final.
void UI_Main::ShowCapsuleSelection() {
    Hide(false);
    m_capsuleSelectionEnabled = true;
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (MainInputButton* b = ui->MainInputButton()) b->SetTapToStartEnabled(false);
}

void UI_Main::HideCapsuleSelection() {
    Show();
    m_capsuleSelectionEnabled = false;
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (MainInputButton* b = ui->MainInputButton()) b->SetTapToStartEnabled(true);
}

void UI_Main::Click_YinsiButton() {
    if (AdsManagerInfo* bridge = AdsManagerInfo::Instance()) bridge->Click_Yinsi([] {});
}
