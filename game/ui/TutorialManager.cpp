/*
 * Leads a new player through the welcome, the first boosts, the landing and the first purchases,
 * with save flags deciding which guide is due. Start runs the checks made once per scene, the
 * recorded launch starts the guided taps, and a touchdown starts the population guides. The guides
 * run as sequences that look the view up again at each use, because screens can go away during a
 * wait. They switch input and the time scale off and must restore both; s_waitingForTap marks a
 * freeze that OnDisable may have to undo.
 */
#include "game/ui/TutorialManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ui/ButtonPod.h"
#include "game/ui/ScoreDisplay.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/MainInputButton.h"
#include "game/flight/MetaData.h"
#include "game/flight/OperateManager.h"
#include "game/flight/UserInput.h"
#include "game/flight/WorldCamera.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/GameSave.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/Constants.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/solarsystem/SolarSystem.h"
#include "game/ui/PausePage.h"
#include "game/ui/TutorialTexts.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_HUD.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"

namespace {

bool Flag(std::string_view key) {
    // A key not stored yet reads as false, so on a new save no guide counts as shown.
    return Save::GetBool(key, false);
}

void SetFlag(std::string_view key) {
    Save::SetBool(key, true);
}

MainInputButton* TapButton() {
    UI_Ingame* ui = UI_Ingame::Instance();
    return ui ? ui->MainInputButton() : nullptr;
}

void SetTapToStart(bool enabled) {
    if (MainInputButton* b = TapButton()) b->SetTapToStartEnabled(enabled);
}

void SetScoreShown(bool shown) {
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (ScoreDisplay* score = ui->ScoreDisplay()) score->SetEnabled(shown);
}

vx::Transform* Rocket() {
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    return sm ? &sm->transform() : nullptr;
}

float WindowLeft() {
    GameCugtas* round = GameCugtas::Instance();
    // Without a round no time is left, which lets the waits on this value end.
    return round ? round->BoostTimeLeft : 0.0f;
}

// A boost window is still to come or running: the guided taps make sense only then. A rocket of
// two pods has used its last boost after the first guided tap.
bool WindowsRemain() {
    using State = OperateManager::State;
    const State s = OperateManager::_State;
    return (s == State::Igniting || s == State::Flying || s == State::Boosting) &&
           OperateManager::PodsLeft >= 2;
}

bool PauseOpen() {
    UI_Generic* generic = UI_Generic::Instance();
    PausePage* page = generic ? generic->PausePage() : nullptr;
    // The page object can exist while closed, so its content's own active state decides.
    return page && page->m_content && page->m_content->ActiveSelf();
}

}  // namespace

bool TutorialManager::HasVisitedGalaxy() {
    return GameSave::HasVisitedGalaxy();
}

TutorialView* TutorialManager::View() {
    UI_Generic* generic = UI_Generic::Instance();
    return generic ? generic->Tutorial() : nullptr;
}

void TutorialManager::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate must not subscribe, or a launch or landing would start its guide twice.
    if (IsDuplicate()) return;
    m_launchSub = vx::Subscription(GameCugtas::OnLaunchRecorded, [this] { OnFirstLaunch(); });
    m_touchdownSub = vx::Subscription(OperateManager::OnTouchdown, [this] { OnLanded(); });
}

void TutorialManager::Start() {
    if (IsDuplicate()) return;
    StartSequence(StartupSequence());
}

void TutorialManager::OnDisable() {
    // The scene going away mid-freeze (its pause page with it) must not leave the next one frozen.
    if (!s_waitingForTap) return;
    s_waitingForTap = false;
    vx::Time::SetTimeScale(1);
}

vx::Sequence TutorialManager::StartupSequence() {
    FirstLaunchTime = false;
    // Comes before the galaxy check, so the reminder also reaches players who have been to the
    // galaxy: after 4 or more rounds without added astronauts, while the solar system is below its
    // population limit.
    if (MetaData::RoundsWithoutAddedAstronauts > 3 &&
        SolarSystem::TotalSolarSystemPopulation < Constants::MaxPopulationOnSolarSystem)
        if (TutorialView* view = View()) view->SetAstronautTutorial(true);
    if (HasVisitedGalaxy()) co_return;
    // Waits a frame, so what the scene does in its first one comes before the screens are hidden
    // and the guides shown.
    co_await vx::NextFrame{};
    DoWelcomeTutorial();
    StartWithoutUI();
    StartWithAstronautTutorial();
    StartWithShipUpgradeTutorial();
}

void TutorialManager::DoWelcomeTutorial() {
    if (Flag(SaveKeys::HasWelcomeTutorialBeenShown)) return;
    FirstLaunchTime = true;
    StartSequence(WelcomeTutorialSequence());
    // Stored as soon as the sequence has started, so leaving midway does not bring the welcome
    // back.
    SetFlag(SaveKeys::HasWelcomeTutorialBeenShown);
}

void TutorialManager::StartWithoutUI() {
    // Until the first landing is stored, each start hides the HUD and the main screen.
    if (Flag(SaveKeys::HasLandedOnce)) return;
    if (UI_Generic* generic = UI_Generic::Instance())
        if (UI_HUD* hud = generic->HUD()) hud->Hide(true);
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (UI_Main* main = ui->m_uiMain.Get()) main->Hide(true);
}

void TutorialManager::StartWithAstronautTutorial() {
    // Nothing here sets the astronaut flag, so the guide returns at each start after the first
    // landing until that flag is stored.
    if (!Flag(SaveKeys::HasLandedOnce) || Flag(SaveKeys::HasAstronautTutorialBeenShown)) return;
    if (TutorialView* view = View()) view->SetAstronautTutorial(true);
}

void TutorialManager::StartWithShipUpgradeTutorial() {
    if (!Flag(SaveKeys::HasAstronautTutorialBeenShown) ||
        Flag(SaveKeys::HasUpgradeShipTutorialBeenShown))
        return;
    // Checked last, so the guide does not point to a pod the player cannot pay for yet.
    if (!ResourceManager::HasEnoughCoins(ButtonPod::PodCost(), false)) return;
    if (TutorialView* view = View()) view->SetShipUpgradeTutorial(true);
}

vx::Sequence TutorialManager::WelcomeTutorialSequence() {
    // Input, tap-to-start and the score stay off during the camera move and are switched back on
    // at the end. A new early exit in between would have to restore all three.
    UserInput::SetEnabled(false);
    if (TutorialView* view = View()) view->ShowWelcomeTutorial();
    SetTapToStart(false);
    SetScoreShown(false);

    WorldCamera* camera = WorldCamera::Instance();
    // Read before the loop passes its own speeds, so the last SetTarget can hand the camera its
    // normal ones.
    const float xySpeed = camera ? camera->m_moveXYSpeed : 0.0f;
    const float zSpeed = camera ? camera->m_moveZSpeed : 0.0f;
    if (camera) {
        const glm::vec3 p = camera->transform().Position();
        // Only the height jumps; x and z stay as they were, and the loop then brings the camera to
        // the rocket.
        camera->SetPosition({p.x, kWelcomeHeight, p.z});
    }
    const glm::vec3 offset(0, 0, WorldCamera::kFlightDepth);
    for (float t = 0; t < 1;) {
        // The sideways and vertical speed climbs from -0.5 at t = 0 through 1 at t = 0.5 toward
        // 2.5 at t = 1. It is negative for the first sixth of the move.
        const float speed = -0.5f + 3.0f * std::clamp(t, 0.0f, 1.0f);
        if (WorldCamera* cam = WorldCamera::Instance()) cam->SetTarget(Rocket(), offset, speed, 8);
        // Each frame adds its share of kWelcomeSeconds, so the length of the move does not depend
        // on the frame rate.
        t += vx::Time::DeltaTime() / kWelcomeSeconds;
        co_await vx::NextFrame{};
    }
    if (WorldCamera* cam = WorldCamera::Instance()) cam->SetTarget(Rocket(), offset, xySpeed, zSpeed);
    if (TutorialView* view = View()) view->HideWelcomeTutorial();
    SetTapToStart(true);
    SetScoreShown(true);
    UserInput::SetEnabled(true);
}

void TutorialManager::OnFirstLaunch() {
    if (Flag(SaveKeys::HasFirstTutorialBeenShown)) return;
    // Stored before it runs, so an interrupted guide is not shown again.
    SetFlag(SaveKeys::HasFirstTutorialBeenShown);
    StartSequence(FirstLaunchSequence());
}

vx::Sequence TutorialManager::FirstLaunchSequence() {
    // Input is on only inside the two freezes, so the player cannot spend a boost before the guide
    // asks for it.
    UserInput::SetEnabled(false);
    if (TutorialView* view = View()) view->ShowDefault(TutorialTexts::WaitAndTapLate());
    // Holds until at most kFirstTapLeft of the window is left. WindowsRemain is asked as well, so
    // a flight that ends early does not keep the guide waiting.
    co_await vx::WaitWhile{[] { return WindowsRemain() && WindowLeft() > kFirstTapLeft; }};
    if (WindowsRemain()) {
        if (TutorialView* view = View()) {
            view->ShowDefault(TutorialTexts::TapNow());
            view->ShowFingerTap(glm::vec3(0));
        }
        // The flight runs on for kFreezeDelay after the prompt appears; FreezeUntilTap then checks
        // again that a boost is still possible.
        co_await vx::WaitSeconds{kFreezeDelay};
        co_await StartSequence(FreezeUntilTap());
        // The freeze turned input on for the tap; it goes off again until the second prompt.
        UserInput::SetEnabled(false);
        co_await vx::WaitSeconds{1.0f};
    }
    // Three pods at the first prompt leave two after the boost, so the second lesson runs; two
    // leave one, and the guide goes straight to its end.
    if (WindowsRemain()) {
        if (TutorialView* view = View()) view->ShowDefault(TutorialTexts::GoodAgain());
        // The next window opens when the push ends; until then the old window's time stands.
        co_await vx::WaitWhile{[] {
            return WindowsRemain() && (OperateManager::_State == OperateManager::State::Boosting ||
                                       WindowLeft() > kSecondTapLeft);
        }};
    }
    if (WindowsRemain()) {
        if (TutorialView* view = View()) {
            view->ShowDefault(TutorialTexts::Tap());
            view->ShowFingerTap(glm::vec3(0));
        }
        co_await vx::WaitSeconds{kFreezeDelay};
        co_await StartSequence(FreezeUntilTap());
    }
    // Reached however many lessons ran, so the prompts leave the screen and input comes back even
    // when the windows ended early.
    if (TutorialView* view = View()) {
        view->HideFinger();
        view->HideDefault();
    }
    UserInput::SetEnabled(true);
}

vx::Sequence TutorialManager::FreezeUntilTap() {
    // Leaves before anything is changed: with no boost possible, time must not be stopped for a
    // tap.
    if (!WindowsRemain()) co_return;
    // A fired boost shows as a change in this count, which is what ends the loop.
    const int podsBefore = OperateManager::PodsLeft;
    UserInput::SetEnabled(true);
    vx::Time::SetTimeScale(0);
    s_waitingForTap = true;
    // Waits for the tap that fires the boost, not for any press: a press on the pause control
    // would otherwise let the window run out with input off. The pause page's continue sets the
    // time scale back to 1; the freeze holds again until the boost.
    while (OperateManager::PodsLeft == podsBefore && WindowsRemain()) {
        if (!PauseOpen()) vx::Time::SetTimeScale(0);
        co_await vx::NextFrame{};
    }
    if (TutorialView* view = View()) view->HideFinger();
    EndFreeze();
}

void TutorialManager::EndFreeze() {
    // Cleared first, so a later OnDisable leaves the time scale alone.
    s_waitingForTap = false;
    // With the pause page open time stays stopped, and the page's continue starts it again.
    if (!PauseOpen()) vx::Time::SetTimeScale(1);
}

void TutorialManager::OnLanded() {
    StartSequence(DelayPopulationTutorial());
}

vx::Sequence TutorialManager::DelayPopulationTutorial() {
    co_await vx::WaitSeconds{1.0f};
    // A landing shows at most one of the two guides. The first one with astronauts aboard explains
    // the habitants. The population target waits for a later landing, and is shown only while the
    // galaxy is unvisited and no galaxy ship is available.
    if (!Flag(SaveKeys::HasHabitantTutorialBeenShown) && AstronautManager::AstronautsInShip > 0) {
        if (TutorialView* view = View()) view->SetHabitantsTutorial(true);
        SetFlag(SaveKeys::HasHabitantTutorialBeenShown);
    } else if (Flag(SaveKeys::HasHabitantTutorialBeenShown) && !HasVisitedGalaxy() &&
               !GalaxySolarSystemManager::IsGalaxyShipAvailable() &&
               !Flag(SaveKeys::HasPopulationTargetTutorialBeenShown)) {
        ShowPopulationTargetTutorial();
        SetFlag(SaveKeys::HasPopulationTargetTutorialBeenShown);
    }
}

void TutorialManager::ShowPopulationTargetTutorial() {
    // Hidden first, so its appearance restarts even when it was showing.
    if (TutorialView* view = View()) {
        view->SetPopulationTargetTutorial(false);
        view->SetPopulationTargetTutorial(true);
    }
}

void TutorialManager::SetHasLanded() {
    // Moves the next start on to another stage: StartWithoutUI stops hiding the screens once this
    // is stored, and StartWithAstronautTutorial requires it.
    SetFlag(SaveKeys::HasLandedOnce);
}
