#include "game/ui/UI_Generic.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/ui/FadeEffect.h"
#include "game/ui/PausePage.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_DeathEffect.h"
#include "game/ui/UI_HUD.h"

void UI_Generic::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    m_hud = gameObject().GetComponentInChildren<UI_HUD>(true);
    m_deathEffect = gameObject().GetComponentInChildren<UI_DeathEffect>(true);
    m_tutorial = gameObject().GetComponentInChildren<TutorialView>(true);
    m_pausePage = gameObject().GetComponentInChildren<::PausePage>(true);
    if (!m_fadeFX) m_fadeFX = gameObject().GetComponentInChildren<FadeEffect>(true);
    SetDefaultBackButton();
}

void UI_Generic::OnEnable() {
    m_gameOverSub = vx::Subscription(
        GameCugtas::OnGameOver,
        [this](SpaceshipMaster::FlightEndCause cause, bool hs) { OnGameOver(cause, hs); });
}

void UI_Generic::OnDisable() {
    m_gameOverSub.Reset();
}

void UI_Generic::SetDefaultBackButton() {
    if (OperateManager::FlightOnGoing()) {
        OnBackButton = [] {
            if (UI_Generic* self = Instance())
                if (::PausePage* page = self->PausePage()) page->Open();
        };
    } else {
        OnBackButton = [] { OpenQuitDialog(); };
    }
}

// The quit dialog is not part of this build yet.
void UI_Generic::OpenQuitDialog() {
    vx::Log::Info("Quit dialog requested.");
}

void UI_Generic::Update() {
    if (IsDuplicate()) return;
    if (vx::Input::GetKeyUp("Escape") && OnBackButton) {
        auto action = OnBackButton;  // the action may replace itself
        action();
    }
}

void UI_Generic::Fade(const glm::vec4& start, const glm::vec4& end, float time, bool leaveEnabled) {
    if (m_fadeFX) m_fadeFX->Fade(start, end, time, leaveEnabled);
}

void UI_Generic::OnLaunch() {
    if (m_hud) m_hud->Hide(false);
    // The back key now pauses the flight instead of offering to quit.
    SetDefaultBackButton();
}

void UI_Generic::OnGameOver(SpaceshipMaster::FlightEndCause, bool) {
    if (Save::GetBool(SaveKeys::HasLandedOnce, false) && m_hud) m_hud->Show();
    SetDefaultBackButton();
}
