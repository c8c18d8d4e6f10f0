#include "game/solarsystem/Voyager.h"

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/economy/IncomeManager.h"
#include "game/flight/OperateManager.h"
#include "game/flight/VisualFX.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/galaxy/Constants.h"
#include "game/ui/PopupManager.h"
#include "game/ui/TutorialIndicators.h"
#include "game/ui/UI_Generic.h"

void Voyager::Awake() {
    Initialized = false;
    if (m_content) m_content->SetActive(false);
    m_rotateAxis =
        glm::vec3(Constants::GetTrueRandomFloat(-1, 1), Constants::GetTrueRandomFloat(-1, 1),
                  Constants::GetTrueRandomFloat(-1, 1));
    // A zero axis cannot be turned about.
    if (glm::length(m_rotateAxis) < 1e-3f) m_rotateAxis = glm::vec3(0, 1, 0);
}

void Voyager::Initialize(vx::Transform* t) {
    if (!t || IncomeManager::TotalIncomePerSecond < Constants::IncomePerSecondLimitForBonusStuff)
        return;
    m_rotateAroundTransform = &t->gameObject();
    transform().SetPosition(t->Position() + glm::vec3(0, 3.5f, 0));
    if (m_content) m_content->SetActive(true);
    if (!Save::GetBool(SaveKeys::VoyagerTapShown, false)) {
        if (TutorialIndicators* ti = TutorialIndicators::Instance()) ti->SetTap(&transform());
        Save::SetBool(SaveKeys::VoyagerTapShown, true);
    }
    Initialized = true;
}

void Voyager::OnIncomeEnabled() {
    if (m_content) m_content->SetActive(false);
}

void Voyager::Update() {
    if (!Initialized || !m_rotateAroundTransform) return;
    const float dt = vx::Time::DeltaTime();
    transform().RotateAround(m_rotateAroundTransform->transform().Position(), m_rotateAxis,
                             dt * 15.0f);
    m_beepTimer += dt;
    if (m_beepTimer > 2.0f) {
        // A visitor built without a ping stays silent instead of logging every two seconds.
        if (AudioManager* am = AudioManager::Instance(); am && m_beepAudio.IsValid())
            am->PlaySFX(m_beepAudio);
        if (m_blinkFX) m_blinkFX->Play();
        m_beepTimer = 0;
    }
}

// The voyager's message popup belongs to the reward popups of a later build.
void Voyager::OnTapped() {
    if (OperateManager::FlightOnGoing()) return;
    if (TutorialIndicators* ti = TutorialIndicators::Instance()) ti->HideTap();
    if (UI_Generic* generic = UI_Generic::Instance())
        if (PopupManager* manager = generic->PopupManager())
            if (Popup* popup = generic->PopupVoyageMessage()) manager->OpenPopup(popup, false);
    vx::Log::Info("Voyager opened.");
}
