#include "game/ui/UI_Generic.h"

#include <string>

#include "engine/animation/AnimationPlayer.h"
#include "engine/host/HostActivity.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinDisplay.h"
#include "game/economy/Ranks.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/MainInputButton.h"
#include "game/flight/OperateManager.h"
#include "game/startup/Initializer.h"
#include "game/frame/ResourceManager.h"
#include "game/galaxy/GalaxyCamera.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/loading/SceneController.h"
#include "game/services/SocialManager.h"
#include "game/services/TolvikPromo.h"
#include "game/solarsystem/CapsuleSatellite.h"
#include "game/solarsystem/SolarSystem.h"
#include "game/solarsystem/Voyager.h"
#include "game/ui/FadeEffect.h"
#include "game/ui/PausePage.h"
#include "game/ui/PopupManager.h"
#include "game/ui/Popup_LevelUp.h"
#include "game/ui/Popup_OfflineIncome.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_DeathEffect.h"
#include "game/ui/UI_HUD.h"

namespace {
// The level-up popup waits for the landing's own celebration.
constexpr float kLevelUpDelay = 1.0f;

// The social service's pages are popups of the shared screen.
void OpenSocialPage(SocialManager::Page page, bool& opened) {
    if (opened) return;
    const Popup::Type type = page == SocialManager::Page::Achievements ? Popup::Type::Achievements
                                                                       : Popup::Type::Leaderboards;
    PopupManager* manager = PopupManager::Of(Popup::Parent::Generic);
    Popup* popup = manager ? manager->GetPopupByType(type) : nullptr;
    if (!popup) return;
    manager->OpenPopup(popup, false);
    opened = true;
}
}  // namespace

void UI_Generic::Awake() {
    SingletonBehaviour::Awake();
    if (IsDuplicate()) return;
    m_popupManager = GetComponent<::PopupManager>();
    if (!m_popupManager) m_popupManager = gameObject().GetComponentInChildren<::PopupManager>(true);
    m_hud = gameObject().GetComponentInChildren<UI_HUD>(true);
    if (!m_deathEffect) m_deathEffect = gameObject().GetComponentInChildren<UI_DeathEffect>(true);
    m_tutorial = gameObject().GetComponentInChildren<TutorialView>(true);
    if (!m_pausePage) m_pausePage = gameObject().GetComponentInChildren<::PausePage>(true);
    m_coinDisplay = gameObject().GetComponentInChildren<::CoinDisplay>(true);
    m_popupOfflineIncome = gameObject().GetComponentInChildren<Popup_OfflineIncome>(true);
    if (!m_fadeFX) m_fadeFX = gameObject().GetComponentInChildren<FadeEffect>(true);
    SetDefaultBackButton();
    m_launchSub = vx::Subscription(GameCugtas::OnRoundLaunched, [this] { OnLaunch(); });
    m_deathSub = vx::Subscription(GameCugtas::OnDeathStarted, [this] {
        if (UI_DeathEffect* death = DeathEffect()) death->OnDeath();
    });
    // The visitors' popups open on this screen.
    const auto open = [this](Popup* popup) {
        if (::PopupManager* manager = PopupManager(); manager && popup)
            manager->OpenPopup(popup, false);
    };
    m_voyagerSub =
        vx::Subscription(Voyager::OnVoyagerTapped, [this, open] { open(PopupVoyageMessage()); });
    m_satelliteSub = vx::Subscription(CapsuleSatellite::OnSatelliteTapped,
                                      [this, open] { open(PopupCapsuleFound()); });
    m_socialPageSub = vx::Subscription(SocialManager::OnPageRequested, OpenSocialPage);
    // The galaxy's welcome hint: shown on the first visit, gone after the camera's introduction.
    m_galaxyVisitSub = vx::Subscription(GalaxySolarSystemManager::OnFirstVisit, [this] {
        if (TutorialView* tutorial = Tutorial()) tutorial->ShowGalaxyTutorial();
    });
    m_galaxyIntroSub = vx::Subscription(GalaxyCamera::OnIntroductionOver, [this] {
        if (TutorialView* tutorial = Tutorial()) tutorial->HideGalaxyTutorial();
    });
}

void UI_Generic::OnEnable() {
    m_gameOverSub = vx::Subscription(
        GameCugtas::OnGameOver,
        [this](SpaceshipMaster::FlightEndCause cause, bool hs) { OnGameOver(cause, hs); });
    m_notEnoughSub =
        vx::Subscription(ResourceManager::OnNotEnoughCoins, [this] { OnNotEnoughCoins(); });
    m_levelUpSub = vx::Subscription(SolarSystem::OnLevelUp, [this] { OnLevelUp(); });
    m_tapSub = vx::Subscription(MainInputButton::OnTapAccepted, [this] {
        if (TutorialView* tutorial = Tutorial()) {
            tutorial->SetAstronautTutorial(false);
            tutorial->SetShipUpgradeTutorial(false);
            tutorial->SetPopulationTargetTutorial(false);
        }
    });
    m_offlineOfferSub = vx::Subscription(
        IncomeManager::OnOfflineIncomeOffered,
        [this](float coins, bool doubled, IncomeManager::OfferAnswer& answer) {
            OfferOfflineIncome(coins, doubled, answer);
        });
}

void UI_Generic::OfferOfflineIncome(float coins, bool doubled, IncomeManager::OfferAnswer& answer) {
    Popup_OfflineIncome* popup = m_popupOfflineIncome.Get();
    if (!popup || !m_popupManager || answer != IncomeManager::OfferAnswer::Ignored) return;
    if (popup->Opened()) {
        answer = IncomeManager::OfferAnswer::AlreadyShown;
        return;
    }
    // The popup system drops requests while a popup animates; the offer would be lost with it,
    // so it is left to be paid at once instead.
    if (PopupManager::IsPopupActing || !popup->ReadyToOpen()) return;
    popup->Initialize(coins, doubled);
    m_popupManager->OpenPopup(popup, false);
    answer = IncomeManager::OfferAnswer::Shown;
}

void UI_Generic::OnDisable() {
    m_gameOverSub.Reset();
    m_notEnoughSub.Reset();
    m_levelUpSub.Reset();
    m_offlineOfferSub.Reset();
    m_tapSub.Reset();
}

Popup* UI_Generic::PopupOfType(Popup::Type type) const {
    if (!m_popupManager) return nullptr;
    for (const auto& p : m_popupManager->Popups())
        if (p && p->m_type == type) return p.Get();
    return nullptr;
}

void UI_Generic::SetDefaultBackButton() {
    // Decided when the key is pressed, not when the action is set: the default is set before a
    // launch and must pause the flight that follows.
    OnBackButton = [] {
        // The galaxy map has no flight and no quit dialog: back returns to the solar system.
        if (Initializer::Location == GameLocation::Galaxy) {
            SceneController::LoadSolarSystem();
            return;
        }
        if (!OperateManager::FlightOnGoing()) {
            OpenQuitDialog();
            return;
        }
        if (UI_Generic* self = Instance())
            if (::PausePage* page = self->PausePage()) page->Open();
    };
}

void UI_Generic::OpenQuitDialog() {
    UI_Generic* self = Instance();
    if (!self || !self->m_popupManager) return;
    if (Popup* quit = self->m_popupManager->GetPopupByType(Popup::Type::QuitDialog))
        self->m_popupManager->OpenPopup(quit, false);
}

void UI_Generic::OpenSettings() {
    TolvikPromo::RemoveTolvikSquare();
    if (!m_popupManager) return;
    if (Popup* settings = m_popupManager->GetPopupByType(Popup::Type::Settings))
        m_popupManager->OpenPopup(settings, false);
}

void UI_Generic::OnAdFailed() {
    if (!m_popupManager) return;
    if (Popup* failed = m_popupManager->GetPopupByType(Popup::Type::VideoFailed))
        m_popupManager->OpenPopup(failed, false);
}

void UI_Generic::Update() {
    if (IsDuplicate()) return;
    if (!vx::Input::GetKeyUp("Escape")) return;
    // What the host shows over the game (a video) takes the key before any popup or scene.
    if (vx::HostActivity* host = vx::HostPlayer::currentActivity(); host && host->OnBackPressed())
        return;
    if (OnBackButton) {
        auto action = OnBackButton;  // the action may replace itself
        action();
    }
}

void UI_Generic::Fade(const glm::vec4& start, const glm::vec4& end, float time, bool leaveEnabled) {
    if (m_fadeFX) m_fadeFX->Fade(start, end, time, leaveEnabled);
}

void UI_Generic::OnLaunch() {
    if (m_hud) m_hud->Hide(false);
}

void UI_Generic::OnGameOver(SpaceshipMaster::FlightEndCause, bool) {
    if (Save::GetBool(SaveKeys::HasLandedOnce, false) && m_hud) m_hud->Show();
}

void UI_Generic::OnLevelUp() {
    StartSequence(WaitAndDoLevelUp());
}

vx::Sequence UI_Generic::WaitAndDoLevelUp() {
    co_await vx::WaitSeconds{kLevelUpDelay};
    TolvikPromo::RemoveTolvikSquare();
    if (!m_popupManager) co_return;
    if (Popup* levelUp = m_popupManager->GetPopupByType(Popup::Type::LevelUp)) {
        // Filled with the new rank's title first, or its title line opens blank.
        if (auto* filled = dynamic_cast<Popup_LevelUp*>(levelUp)) filled->Initialize();
        m_popupManager->OpenPopup(levelUp, false);
    }
}

void UI_Generic::ShowNotice(const vx::Ref<vx::AnimationPlayer>& notice,
                            vx::SequenceHandle& running) {
    // A second notice restarts the animation instead of queueing behind the first.
    if (running.IsRunning()) StopSequence(running);
    if (notice && gameObject().ActiveInHierarchy()) running = StartSequence(NoticeSequence(notice));
}

vx::Sequence UI_Generic::NoticeSequence(vx::Ref<vx::AnimationPlayer> notice) {
    notice->gameObject().SetActive(true);
    notice->Play();
    while (notice && notice->IsPlaying()) co_await vx::NextFrame{};
    if (notice) notice->gameObject().SetActive(false);
}

void UI_Generic::OnNotEnoughCoins() {
    ShowNotice(m_notEnoughCoinsAnimation, m_notEnoughCoinsSequence);
}

void UI_Generic::OnLevelRequired() {
    if (m_levelRequirementText)
        m_levelRequirementText->SetText("需要 " + std::to_string(Ranks::CurrentRank.Index + 1) +
                                        " 级");
    ShowNotice(m_levelRequirementNotification, m_levelRequiredSequence);
}
