#include "game/flight/MainInputButton.h"

#include "engine/input/Input.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/UserInput.h"
#include "game/ui/PopupManager.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"

void MainInputButton::OnEnable() {
    m_launchSubscription =
        vx::Subscription(SpaceshipMaster::OnLaunched, [this] { SetHospitalInputEnabled(false); });
}

void MainInputButton::OnDisable() {
    m_launchSubscription.Reset();
}

void MainInputButton::Tap() {
    if (!UserInput::Enabled) return;
    // A popup on its way in or out owns the screen; a tap then must not ignite the rocket.
    if (PopupManager::IsPopupActing) return;
    if (UI_Ingame* ui = UI_Ingame::Instance()) {
        if (UI_Main* main = ui->m_uiMain.Get(); main && main->m_capsuleSelectionEnabled) {
            main->HideCapsuleSelection();
            return;
        }
    }
    if (UI_Generic* generic = UI_Generic::Instance()) {
        if (TutorialView* tutorial = generic->Tutorial()) {
            tutorial->SetAstronautTutorial(false);
            tutorial->SetShipUpgradeTutorial(false);
            tutorial->SetPopulationTargetTutorial(false);
        }
    }
    SetTapToStartEnabled(false);
    OnTap();
}

void MainInputButton::BeginDrag() {
    m_mouseDownPos = glm::vec3(vx::Input::MousePosition(), 0);
}

void MainInputButton::Drag() {
    const glm::vec3 p(vx::Input::MousePosition(), 0);
    OnDrag(glm::vec2(m_mouseDownPos - p));
    m_mouseDownPos = p;
}

void MainInputButton::SetTapToStartEnabled(bool enabled) {
    if (m_textTapToStart) m_textTapToStart->SetActive(enabled);
}

void MainInputButton::SetHospitalInputEnabled(bool enabled) {
    if (m_hospitalInput) m_hospitalInput->SetActive(enabled);
}
