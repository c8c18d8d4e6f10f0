/*
 * Places the satellite above a given planet, shows its content and from then on hands each frame's
 * circling and beeping to VisitorMotion. Initialize is what starts it: until that has been called
 * with a planet, Update returns at once. A tap only raises events, and the listeners do the rest.
 */
#include "game/solarsystem/CapsuleSatellite.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/Constants.h"
#include "game/frame/PlayState.h"
#include "game/solarsystem/VisitorMotion.h"

void CapsuleSatellite::Awake() {
    if (m_content) m_content->SetActive(false);
    m_rotateAxis = VisitorMotion::RandomAxis();
}

// A null planet changes nothing: the content stays hidden and IsOut stays false.
void CapsuleSatellite::Initialize(vx::Transform* t) {
    if (!t) return;
    m_rotateAroundTransform = &t->gameObject();
    transform().SetPosition(t->Position() + glm::vec3(0, 3.7f, 0));
    if (m_content) m_content->SetActive(true);
    VisitorMotion::ShowTapOnce(SaveKeys::CapsuleTapShown, transform());
    m_initialized = true;
}

// IsOut stays true afterwards, since m_initialized is not cleared here.
void CapsuleSatellite::Hide() {
    if (m_content) m_content->SetActive(false);
}

void CapsuleSatellite::Update() {
    // Hidden (its capsule taken), it neither circles nor pings any more.
    if (!m_initialized || !m_rotateAroundTransform || (m_content && !m_content->ActiveSelf()))
        return;
    VisitorMotion::Orbit(transform(), m_rotateAroundTransform->transform(), m_rotateAxis,
                         m_beepTimer, m_beepAudio);
}

void CapsuleSatellite::OnTapped() {
    if (!m_enabled || PlayState::FlightOnGoing()) return;
    VisitorMotion::OnTapMarker.Invoke(nullptr);
    OnSatelliteTapped.Invoke();
    vx::Log::Info("Capsule Satellite popup opened.");
}
