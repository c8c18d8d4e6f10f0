/*
 * Runs the voyager from hidden to orbiting to tapped. Awake hides it and draws its axis,
 * Initialize shows it at a planet if income is high enough, and Update then circles until
 * OnIncomeEnabled hides the model.
 */
#include "game/solarsystem/Voyager.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/economy/IncomeManager.h"
#include "game/frame/Constants.h"
#include "game/frame/PlayState.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/solarsystem/VisitorMotion.h"
#include "game/solarsystem/VisualFX.h"

void Voyager::Awake() {
    // The flag is static and would otherwise carry over from the previous scene.
    Initialized = false;
    if (m_content) m_content->SetActive(false);
    m_rotateAxis = VisitorMotion::RandomAxis();
}

void Voyager::Initialize(vx::Transform* t) {
    if (!t || IncomeManager::TotalIncomePerSecond < Constants::IncomePerSecondLimitForBonusStuff)
        return;
    m_rotateAroundTransform = &t->gameObject();
    // This offset sets the orbit's radius: turning about the planet's position keeps the visitor
    // 3.5 units from it.
    transform().SetPosition(t->Position() + glm::vec3(0, 3.5f, 0));
    if (m_content) m_content->SetActive(true);
    VisitorMotion::ShowTapOnce(SaveKeys::VoyagerTapShown, transform());
    Initialized = true;
}

void Voyager::OnIncomeEnabled() {
    if (m_content) m_content->SetActive(false);
}

void Voyager::Update() {
    // Hidden (its bonus taken), it neither circles nor pings any more.
    if (!Initialized || !m_rotateAroundTransform || (m_content && !m_content->ActiveSelf())) return;
    // Orbit stands first in the condition so that the voyager moves and beeps even without a blink
    // effect.
    if (VisitorMotion::Orbit(transform(), m_rotateAroundTransform->transform(), m_rotateAxis,
                             m_beepTimer, m_beepAudio) &&
        m_blinkFX)
        m_blinkFX->Play();
}

void Voyager::OnTapped() {
    if (PlayState::FlightOnGoing()) return;
    VisitorMotion::OnTapMarker.Invoke(nullptr);
    OnVoyagerTapped.Invoke();
    vx::Log::Info("Voyager opened.");
}
