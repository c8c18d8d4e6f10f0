/*
 * Keeps the boost button in step with IncomeManager: the event shows or hides the timer, and
 * Update rewrites its text every frame, hidden or not. The glow is decided once in Start and ends
 * through StopParticle.
 */
#include "game/ui/ButtonBoostIncome.h"

#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/localization/Formatting.h"
#include "game/economy/IncomeManager.h"
#include "game/ui/PopupManager.h"
#include "game/widgets/UiNodes.h"

void ButtonBoostIncome::Awake() {
    m_timerShownSub = vx::Subscription(IncomeManager::OnBoostTimerShown,
                                       [this](bool shown) { SetTimerEnabled(shown); });
}

void ButtonBoostIncome::Start() {
    // The event reports changes only, so a boost already running at scene start has to be asked
    // for here.
    const bool running = IncomeManager::DoubleIncomeEnabled();
    SetTimerEnabled(running);
    if (!running && m_particleHighlight) m_particleHighlight->Play();
}

void ButtonBoostIncome::Update() {
    if (m_timerText)
        m_timerText->SetText(Formatting::GetTime(IncomeManager::DoubleIncomeSecondsLeft));
}

void ButtonBoostIncome::OpenBoostPopup() {
    PopupManager* manager = PopupManager::Of(Popup::Parent::Generic);
    if (!manager) return;
    // Without a popup of this type the tap does nothing.
    if (Popup* popup = manager->GetPopupByType(Popup::Type::EarthTransmission))
        manager->OpenPopup(popup, false);
}

void ButtonBoostIncome::SetTimerEnabled(bool enabled) {
    SetNodeShown(m_timerContent, enabled);
}

void ButtonBoostIncome::StopParticle() {
    if (m_particleHighlight) m_particleHighlight->Stop();
}
