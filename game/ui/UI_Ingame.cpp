#include "game/ui/UI_Ingame.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AudioMaster.h"
#include "game/audio/AudioMusicSource.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/MainInputButton.h"
#include "game/flight/PusherMeter.h"
#include "game/flight/WorldCamera.h"
#include "game/frame/SceneController.h"
#include "game/galaxy/Constants.h"
#include "game/services/SocialServices.h"
#include "game/ui/CanvasProjection.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UI_GameOver.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_LandingBonus.h"
#include "game/ui/UI_Main.h"

namespace {
constexpr float kExitFade = 0.5f;
const glm::vec4 kClear(0, 0, 0, 0);
const glm::vec4 kBlack(0, 0, 0, 1);
}  // namespace

void UI_Ingame::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    m_canvas = gameObject().GetComponentInChildren<vx::Canvas>(true);
    if (m_canvas) m_canvasRect = m_canvas->GetComponent<vx::RectTransform>();
    m_boostMeter = gameObject().GetComponentInChildren<PusherMeter>(true);
    m_mainInputButton = gameObject().GetComponentInChildren<::MainInputButton>(true);
    m_landingBonus = gameObject().GetComponentInChildren<UI_LandingBonus>(true);
    if (!m_uiMain) m_uiMain = gameObject().GetComponentInChildren<UI_Main>(true);
    if (!m_uiGameOver) m_uiGameOver = gameObject().GetComponentInChildren<UI_GameOver>(true);
}

void UI_Ingame::OnEnable() {
    m_gameOverSub = vx::Subscription(
        GameCugtas::OnGameOver,
        [this](SpaceshipMaster::FlightEndCause cause, bool hs) { OnGameOver(cause, hs); });
}

void UI_Ingame::OnDisable() {
    m_gameOverSub.Reset();
}

void UI_Ingame::Start() {
    if (IsDuplicate()) return;
    StartSequence(StartupSequence());
}

vx::Sequence UI_Ingame::StartupSequence() {
    if (UI_Generic* generic = UI_Generic::Instance())
        generic->Fade(kBlack, kClear, kExitFade, false);
    co_await vx::NextFrame{};
    // The welcome popup of a newly discovered solar system belongs to the popup screens, which
    // are not part of this build yet.
}

void UI_Ingame::OnLaunch() {
    if (m_uiMain) m_uiMain->Hide(false);
}

glm::vec2 UI_Ingame::GetCanvasPositionFromWorld(const glm::vec3& position) const {
    vx::Camera* cam = WorldViewCamera();
    return cam ? WorldToCanvasPoint(*cam, position) : glm::vec2(0);
}

void UI_Ingame::OnGameOver(SpaceshipMaster::FlightEndCause cause, bool) {
    m_endCause = cause;
    // The lost-astronauts offer (after an explosion with 20 or more aboard, once the galaxy has
    // been visited) is a popup of a later build; until then every ending shows the game over.
    if (SocialServices* social = SocialServices::Instance())
        social->StartSequence(social->ScreenshotRoutine(0, false));
    if (m_uiGameOver) m_uiGameOver->Show();
}

void UI_Ingame::Restart() {
    // A second press while the fade runs would queue a second reload.
    if (m_restarting) return;
    m_restarting = true;
    Constants::AccessingSolarSystem = false;
    if (UI_Generic* generic = UI_Generic::Instance())
        generic->Fade(kClear, kBlack, kExitFade, true);
    if (m_endCause == SpaceshipMaster::FlightEndCause::Landed) TutorialManager::SetHasLanded();
    StartSequence(WaitAndRestart());
}

vx::Sequence UI_Ingame::WaitAndRestart() {
    co_await vx::WaitSeconds{kExitFade};
    AudioMusicSource::ChangeClip(AudioMaster::Generic.BG_Ambient);
    SceneController::Restart();
}

void UI_Ingame::LoadGalaxy() {
    if (m_restarting) return;
    m_restarting = true;
    if (UI_Generic* generic = UI_Generic::Instance())
        generic->Fade(kClear, kBlack, kExitFade, true);
    if (WorldCamera* cam = WorldCamera::Instance()) cam->OnLoadGalaxy();
    StartSequence(WaitAndLoadGalaxy());
}

vx::Sequence UI_Ingame::WaitAndLoadGalaxy() {
    co_await vx::WaitSeconds{kExitFade};
    SceneController::LoadGalaxy();
}

void UI_Ingame::TakeScreenshot() {
    if (m_uiMain) m_uiMain->Hide(false);
}

// The hospital popup belongs to the reward popups of a later build.
void UI_Ingame::OpenHospital() {}
