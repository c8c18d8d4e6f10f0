#include "game/flight/MainInputButton.h"

#include "engine/input/Input.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/UserInput.h"
// The popups' shared "animating" flag is read directly: while a popup moves, taps are not
// flight taps, whichever screen the popup belongs to.
#include "game/frame/PlayState.h"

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
    if (PlayState::PopupActing) return;
    bool taken = false;
    OnTapOffered.Invoke(taken);
    if (taken) return;
    OnTapAccepted.Invoke();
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
