#pragma once
// The interface layer every scene shares: the HUD, the popups that can open anywhere (settings,
// level-up, income boost, offline income, video failed, voyager message, capsule found, quit),
// the pause page, the tutorial view, the death effect, the coin display, the full-screen fade,
// the two short notices (not enough coins, level required) and the device back key.

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/economy/IncomeManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/ui/Popup.h"

class UI_HUD;
class UI_DeathEffect;
class TutorialView;
class FadeEffect;
class PausePage;
class PopupManager;
class Popup_OfflineIncome;
class CoinDisplay;
namespace vx {
class AnimationPlayer;
class Text;
}  // namespace vx

class UI_Generic : public vx::SingletonBehaviour<UI_Generic> {
  public:
    // Found among the children when the object is created (the manager on this object).
    ::PopupManager* PopupManager() const { return m_popupManager.Get(); }
    UI_HUD* HUD() const { return m_hud.Get(); }
    UI_DeathEffect* DeathEffect() const { return m_deathEffect.Get(); }
    TutorialView* Tutorial() const { return m_tutorial.Get(); }
    ::PausePage* PausePage() const { return m_pausePage.Get(); }
    ::CoinDisplay* CoinDisplay() const { return m_coinDisplay.Get(); }
    Popup_OfflineIncome* PopupOfflineIncome() const { return m_popupOfflineIncome.Get(); }
    // A popup of this screen by its type (null when the scene has none of that type); the named
    // ones below are the shorthands other parts of the game use.
    Popup* PopupOfType(Popup::Type type) const;
    Popup* PopupSettings() const { return PopupOfType(Popup::Type::Settings); }
    Popup* PopupLevelUp() const { return PopupOfType(Popup::Type::LevelUp); }
    Popup* PopupEarthTransmission() const { return PopupOfType(Popup::Type::EarthTransmission); }
    Popup* PopupAdFailed() const { return PopupOfType(Popup::Type::VideoFailed); }
    Popup* PopupVoyageMessage() const { return PopupOfType(Popup::Type::VoyagerMessage); }
    Popup* PopupCapsuleFound() const { return PopupOfType(Popup::Type::HatchFound); }
    Popup* PopupQuit() const { return PopupOfType(Popup::Type::QuitDialog); }

    // Scene data.
    vx::Ref<FadeEffect> m_fadeFX;
    // Handed over by the screen's builder, else found among the children on waking.
    vx::Ref<UI_DeathEffect> m_deathEffect;
    vx::Ref<::PausePage> m_pausePage;
    vx::Ref<vx::Text> m_levelRequirementText;
    vx::Ref<vx::AnimationPlayer> m_levelRequirementNotification;
    vx::Ref<vx::AnimationPlayer> m_notEnoughCoinsAnimation;

    // What the device back key does now (none: nothing).
    static inline std::function<void()> OnBackButton;
    // The pause page during a flight, else the quit dialog.
    static void SetDefaultBackButton();
    static void OpenQuitDialog();

    void OpenSettings();
    void OnAdFailed();
    void OnLevelRequired();
    void Fade(const glm::vec4& start, const glm::vec4& end, float time, bool leaveEnabled);
    void OnLaunch();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void OnGameOver(SpaceshipMaster::FlightEndCause cause, bool highscore);
    void OnNotEnoughCoins();
    void OfferOfflineIncome(float coins, bool doubled, IncomeManager::OfferAnswer& answer);
    void OnLevelUp();
    vx::Sequence WaitAndDoLevelUp();
    vx::Sequence NoticeSequence(vx::Ref<vx::AnimationPlayer> notice);
    void ShowNotice(const vx::Ref<vx::AnimationPlayer>& notice, vx::SequenceHandle& running);

    vx::Ref<::PopupManager> m_popupManager;
    vx::Ref<UI_HUD> m_hud;
    vx::Ref<TutorialView> m_tutorial;
    vx::Ref<::CoinDisplay> m_coinDisplay;
    vx::Ref<Popup_OfflineIncome> m_popupOfflineIncome;
    vx::SequenceHandle m_levelRequiredSequence;
    vx::SequenceHandle m_notEnoughCoinsSequence;
    vx::Subscription m_gameOverSub, m_notEnoughSub, m_levelUpSub, m_offlineOfferSub, m_tapSub;
    // Held from Awake: the launch, the death effect, the visitors' and the social service's pages
    // reach this screen while it is disabled too.
    vx::Subscription m_launchSub, m_deathSub, m_voyagerSub, m_satelliteSub, m_socialPageSub;
    vx::Subscription m_galaxyVisitSub, m_galaxyIntroSub;
};
