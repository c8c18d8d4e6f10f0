/*
 * Connects the flight's events to the scene's widgets and runs the ways into and out of the scene.
 * Awake finds the widgets and subscribes; Start then hides the pause control and runs the startup
 * sequence, which fades in and may open the welcome popup. A launch shows the pause control, and
 * the end of a flight hides it and leads to either the lost-astronauts popup or the game-over
 * screen. Restart and LoadGalaxy share m_leaving, so the first one called wins, and each changes
 * scene from a sequence once the fade time has passed.
 */
#include "game/solarsystem/PlanetObject.h"
#include "game/ui/UI_Ingame.h"

#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/audio/AudioMaster.h"
#include "game/audio/AudioMusicSource.h"
#include "game/ui/ScoreDisplay.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/LaunchTower.h"
#include "game/flight/MainInputButton.h"
#include "game/flight/OperateManager.h"
#include "game/flight/PusherMeter.h"
#include "game/solarsystem/VisualFX.h"
#include "game/flight/WorldCamera.h"
#include "game/loading/SceneController.h"
#include "game/frame/Constants.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/services/SocialServices.h"
#include "game/services/TolvikPromo.h"
#include "game/flight/CanvasProjection.h"
#include "game/ui/PausePage.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_SolarSystemWelcome.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UI_GameOver.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_HUD.h"
#include "game/ui/UI_LandingBonus.h"
#include "game/ui/UI_Main.h"
#include "game/widgets/UiNodes.h"

namespace {
// The fade and the wait before a scene change both take this value, so they stay in step if it is
// changed.
constexpr float kExitFade = 0.5f;
// An explosion with at least this many aboard offers to save them (once the galaxy is known).
constexpr int kLostAstronautsOffer = 20;
const glm::vec4 kClear(0, 0, 0, 0);
const glm::vec4 kBlack(0, 0, 0, 1);
}  // namespace

void UI_Ingame::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate stops before it subscribes; otherwise two objects would answer the same launch
    // and meter events.
    if (IsDuplicate()) return;
    m_canvas = gameObject().GetComponentInChildren<vx::Canvas>(true);
    if (m_canvas) m_canvasRect = m_canvas->GetComponent<vx::RectTransform>();
    m_boostMeter = gameObject().GetComponentInChildren<PusherMeter>(true);
    m_mainInputButton = gameObject().GetComponentInChildren<::MainInputButton>(true);
    m_landingBonus = gameObject().GetComponentInChildren<UI_LandingBonus>(true);
    m_scoreDisplay = gameObject().GetComponentInChildren<::ScoreDisplay>(true);
    m_popupManager = GetComponent<::PopupManager>();
    // A reference set in the scene is kept; the search only fills an empty one.
    if (!m_uiMain) m_uiMain = gameObject().GetComponentInChildren<UI_Main>(true);
    if (!m_uiGameOver) m_uiGameOver = gameObject().GetComponentInChildren<UI_GameOver>(true);
    m_launchSub = vx::Subscription(GameCugtas::OnRoundLaunched, [this] { OnLaunch(); });
    // The handlers look up their widget when the event arrives, so a scene without that widget
    // just ignores the event.
    m_meterSub = vx::Subscription(GameCugtas::OnBoostMeterEnabled, [this](bool enabled) {
        if (PusherMeter* meter = BoostMeter()) meter->SetEnabled(enabled);
    });
    m_windowGoneSub = vx::Subscription(OperateManager::OnBoostWindowGone, [this] {
        if (PusherMeter* meter = BoostMeter())
            if (VisualFX* fx = meter->m_fx.Get()) fx->gameObject().SetActive(false);
    });
    m_hospitalSub = vx::Subscription(LaunchTower::OnHospitalClosed, [this] {
        if (::MainInputButton* button = MainInputButton()) button->SetHospitalInputEnabled(false);
    });
}

void UI_Ingame::OnEnable() {
    // These two subscriptions last only while the object is enabled. While it is disabled, the end
    // of a flight opens no screen from here and a landing pays nothing through it, because
    // Initialize adds the coins as well as showing the label.
    m_gameOverSub = vx::Subscription(
        GameCugtas::OnGameOver,
        [this](SpaceshipMaster::FlightEndCause cause, bool hs) { OnGameOver(cause, hs); });
    m_landingBonusSub = vx::Subscription(PlanetObject::OnLandingBonus, [this](int planetIndex) {
        if (UI_LandingBonus* bonus = m_landingBonus.Get()) bonus->Initialize(planetIndex);
    });
}

void UI_Ingame::OnDisable() {
    m_gameOverSub.Reset();
    m_landingBonusSub.Reset();
}

// Returns the first popup of the type in the manager's order, skipping empty entries. Null means
// no manager or no match, so callers check before opening.
Popup* UI_Ingame::PopupOfType(Popup::Type type) const {
    if (!m_popupManager) return nullptr;
    for (const auto& p : m_popupManager->Popups())
        if (p && p->m_type == type) return p.Get();
    return nullptr;
}

void UI_Ingame::Start() {
    if (IsDuplicate()) return;
    SetNodeShown(m_pauseButton, false);
    StartSequence(StartupSequence());
}

vx::Sequence UI_Ingame::StartupSequence() {
    if (UI_Generic* generic = UI_Generic::Instance())
        generic->Fade(kBlack, kClear, kExitFade, false);
    co_await vx::NextFrame{};
    if (GalaxySolarSystemManager::NewSolarSystemDiscovered) {
        auto* welcome = dynamic_cast<Popup_SolarSystemWelcome*>(PopupOfType(Popup::Type::SolarSystemWelcome));
        if (welcome && m_popupManager) {
            if (UI_HUD* hud = vx::GameObject::FindObjectOfType<UI_HUD>()) hud->Hide(false);
            welcome->Initialize(GalaxySolarSystemManager::CurrentSolarSystemRecord());
            m_popupManager->OpenPopup(welcome, false);
        }
        // The flag is static and outlives this screen. It is cleared even when no welcome popup
        // was found, so the next entry does not try again for the same discovery.
        GalaxySolarSystemManager::NewSolarSystemDiscovered = false;
    }
}

void UI_Ingame::OnLaunch() {
    if (m_uiMain) m_uiMain->Hide(false);
    SetNodeShown(m_pauseButton, true);
}

glm::vec2 UI_Ingame::GetCanvasPositionFromWorld(const glm::vec3& position) const {
    // Without a camera the answer is the canvas origin, which a caller cannot tell from a real
    // point there.
    vx::Camera* cam = WorldViewCamera();
    return cam ? WorldToCanvasPoint(*cam, position) : glm::vec2(0);
}

void UI_Ingame::OnGameOver(SpaceshipMaster::FlightEndCause cause, bool) {
    // Stored before any branch, because Restart reads it later to decide whether the flight counts
    // as a landing.
    m_endCause = cause;
    SetNodeShown(m_pauseButton, false);
    // An explosion with 20 aboard after a visit to the galaxy qualifies for the offer; with 19
    // aboard, or after a landing, the code goes straight on to the game-over screen.
    if (cause == SpaceshipMaster::FlightEndCause::Exploded && TutorialManager::HasVisitedGalaxy() &&
        AstronautManager::AstronautsInShip >= kLostAstronautsOffer && m_popupManager) {
        // The round must still end on the game-over screen when the offer cannot be shown (no
        // such popup in the scene, or a popup animating, which would drop the request).
        Popup* lost = PopupLostAstronauts();
        if (lost && lost->ReadyToOpen() && !PopupManager::IsPopupActing) {
            m_popupManager->OpenPopup(lost, false);
            // Returning here skips both the screenshot and the game-over screen for this call.
            return;
        }
    }
    if (SocialServices* social = SocialServices::Instance())
        social->StartSequence(social->ScreenshotRoutine(0, false));
    if (m_uiGameOver) m_uiGameOver->Show();
}

void UI_Ingame::Restart() {
    // A second press while the fade runs would queue a second reload.
    if (m_leaving) return;
    m_leaving = true;
    Constants::AccessingSolarSystem = false;
    if (UI_Generic* generic = UI_Generic::Instance())
        generic->Fade(kClear, kBlack, kExitFade, true);
    TolvikPromo::RemoveTolvikSquare();
    // If no flight has ended yet, the cause is still None and no landing is recorded.
    if (m_endCause == SpaceshipMaster::FlightEndCause::Landed) TutorialManager::SetHasLanded();
    StartSequence(WaitAndRestart());
}

vx::Sequence UI_Ingame::WaitAndRestart() {
    co_await vx::WaitSeconds{kExitFade};
    // The music changes after the wait, just before the reload, so the old clip is not cut off as
    // the fade begins.
    AudioMusicSource::ChangeClip(AudioMaster::Generic.BG_Ambient);
    SceneController::Restart();
}

void UI_Ingame::LoadGalaxy() {
    // The flag is shared with Restart and this class never clears it, so once either exit has
    // begun, both do nothing on this object.
    if (m_leaving) return;
    m_leaving = true;
    if (UI_Generic* generic = UI_Generic::Instance())
        generic->Fade(kClear, kBlack, kExitFade, true);
    if (WorldCamera* camera = WorldCamera::Instance()) camera->OnLoadGalaxy();
    StartSequence(WaitAndLoadGalaxy());
}

vx::Sequence UI_Ingame::WaitAndLoadGalaxy() {
    co_await vx::WaitSeconds{kExitFade};
    SceneController::LoadGalaxy();
}

void UI_Ingame::TakeScreenshot() {
    if (m_uiMain) m_uiMain->Hide(false);
}

void UI_Ingame::OpenHospital() {
    if (!m_popupManager) return;
    if (Popup* hospital = Hospital()) m_popupManager->OpenPopup(hospital, false);
}

// The page comes from UI_Generic and is opened directly, not through this screen's popup manager.
void UI_Ingame::OpenPause() {
    if (UI_Generic* generic = UI_Generic::Instance())
        if (::PausePage* page = generic->PausePage()) page->Open();
}
