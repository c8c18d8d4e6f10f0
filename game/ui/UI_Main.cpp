/*
 * Swaps the main screen with the capsule panel and keeps the flight's button in step. Both swap
 * methods and the tap handler depend on m_capsuleSelectionEnabled, which makes repeated calls
 * harmless and decides whether a tap closes the panel. Start fills in the panel reference when the
 * scene left it empty.
 */
#include "game/ui/UI_Main.h"

#include "game/flight/MainInputButton.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/services/AdsManagerInfo.h"
#include "game/ui/ButtonCapsules.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_CapsuleSelection.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_Ingame.h"
#include "game/widgets/UiNodes.h"

void UI_Main::Start() {
    SetNodeShown(m_capsulesButton, true);
    // The save flag is written at once, so the notification is raised on one start per save,
    // whether or not the player then opens the panel.
    if (!Save::GetBool(SaveKeys::HasCapsuleNotificationBeenShown, false)) {
        if (ButtonCapsules* capsules = m_capsulesButton.Get()) capsules->SetNotification(true);
        Save::SetBool(SaveKeys::HasCapsuleNotificationBeenShown, true);
    }
    if (!m_capsuleSelection)
        m_capsuleSelection = gameObject().GetComponentInChildren<UI_CapsuleSelection>(true);
}

void UI_Main::OnEnable() {
    // A tap on the flight's button while the capsule panel is open only closes the panel.
    m_tapSub = vx::Subscription(MainInputButton::OnTapOffered, [this](bool& taken) {
        // A tap another listener has already taken leaves the panel open. Setting taken below
        // tells the sender and later listeners that this one is used up.
        if (taken || !m_capsuleSelectionEnabled) return;
        HideCapsuleSelection();
        taken = true;
    });
}

void UI_Main::OnDisable() {
    m_tapSub.Reset();
}

void UI_Main::ShowCapsuleSelection() {
    if (m_capsuleSelectionEnabled) return;
    Hide(false);
    if (UI_CapsuleSelection* panel = m_capsuleSelection.Get()) panel->Show();
    m_capsuleSelectionEnabled = true;
    // Tap-to-start stays off while the panel is open; HideCapsuleSelection turns it back on, so
    // the two calls must stay paired.
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (MainInputButton* b = ui->MainInputButton()) b->SetTapToStartEnabled(false);
    if (ButtonCapsules* capsules = m_capsulesButton.Get()) capsules->SetNotification(false);
    // The shop's hints would point at buttons the panel has slid away; their flags are unchanged,
    // so they come back at the next round start.
    if (UI_Generic* generic = UI_Generic::Instance())
        if (TutorialView* view = generic->Tutorial()) {
            view->SetAstronautTutorial(false);
            view->SetShipUpgradeTutorial(false);
        }
}

void UI_Main::HideCapsuleSelection() {
    if (!m_capsuleSelectionEnabled) return;
    Show();
    if (UI_CapsuleSelection* panel = m_capsuleSelection.Get()) panel->Hide();
    m_capsuleSelectionEnabled = false;
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (MainInputButton* b = ui->MainInputButton()) b->SetTapToStartEnabled(true);
}

void UI_Main::Click_YinsiButton() {
    if (AdsManagerInfo* bridge = AdsManagerInfo::Instance()) bridge->Click_Yinsi([] {});
}
