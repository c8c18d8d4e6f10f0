#include "game/solarsystem/CapsuleSatellite.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/flight/OperateManager.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/galaxy/Constants.h"
#include "game/ui/PopupManager.h"
#include "game/ui/TutorialIndicators.h"
#include "game/ui/UI_Generic.h"

void CapsuleSatellite::Awake() {
    if (m_content) m_content->SetActive(false);
    m_rotateAxis =
        glm::vec3(Constants::GetTrueRandomFloat(-1, 1), Constants::GetTrueRandomFloat(-1, 1),
                  Constants::GetTrueRandomFloat(-1, 1));
    if (glm::length(m_rotateAxis) < 1e-3f) m_rotateAxis = glm::vec3(0, 1, 0);
}

void CapsuleSatellite::Initialize(vx::Transform* t) {
    if (!t) return;
    m_rotateAroundTransform = &t->gameObject();
    transform().SetPosition(t->Position() + glm::vec3(0, 3.7f, 0));
    if (m_content) m_content->SetActive(true);
    if (!Save::GetBool(SaveKeys::CapsuleTapShown, false)) {
        if (TutorialIndicators* ti = TutorialIndicators::Instance()) ti->SetTap(&transform());
        Save::SetBool(SaveKeys::CapsuleTapShown, true);
    }
    m_initialized = true;
}

void CapsuleSatellite::Hide() {
    if (m_content) m_content->SetActive(false);
}

void CapsuleSatellite::Update() {
    if (!m_initialized || !m_rotateAroundTransform) return;
    const float dt = vx::Time::DeltaTime();
    transform().RotateAround(m_rotateAroundTransform->transform().Position(), m_rotateAxis,
                             dt * 15.0f);
    m_beepTimer += dt;
    if (m_beepTimer > 2.0f) {
        // A visitor built without a ping stays silent instead of logging every two seconds.
        if (AudioManager* am = AudioManager::Instance(); am && m_beepAudio.IsValid())
            am->PlaySFX(m_beepAudio);
        m_beepTimer = 0;
    }
}

// The capsule popup belongs to the reward popups of a later build.
void CapsuleSatellite::OnTapped() {
    if (!m_enabled || OperateManager::FlightOnGoing()) return;
    if (TutorialIndicators* ti = TutorialIndicators::Instance()) ti->HideTap();
    if (UI_Generic* generic = UI_Generic::Instance())
        if (PopupManager* manager = generic->PopupManager())
            if (Popup* popup = generic->PopupCapsuleFound()) manager->OpenPopup(popup, false);
    vx::Log::Info("Capsule Satellite popup opened.");
}
