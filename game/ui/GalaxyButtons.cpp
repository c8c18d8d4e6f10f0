/*
 * Decides when the galaxy ship may be launched and keeps two buttons in step with that. Both check
 * on start and on coin changes while enabled. The launch button weighs rank and price itself,
 * while the galaxy button asks GalaxySolarSystemManager. Launching checks the coins again, takes
 * the payment, records it in the save and hands the flight to the manager. Nothing here listens
 * for rank changes, so a new rank shows at the next check.
 */
#include "game/ui/GalaxyButtons.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioMaster.h"
#include "game/economy/Economy.h"
#include "game/localization/Formatting.h"
#include "game/economy/Ranks.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/services/AdsManagerInfo.h"
#include "game/widgets/BetterButton.h"
#include "game/ui/TutorialManager.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_Ingame.h"
#include "game/widgets/UiNodes.h"

namespace {
int Discovered() {
    return GameSave::GetDiscoveredSolarSystemCount();
}
// The rank index must exceed the number of discovered systems: with 3 discovered, index 4 is the
// first that passes.
bool LevelMet() {
    return Ranks::CurrentRank.Index >= Discovered() + 1;
}
// A trip paid for but not finished (the game was left mid-flight) is not paid again.
bool LaunchIsFree() {
    // A count of 0 or 1 is free whatever the flag says; from 2 on, the paid flag decides.
    return Discovered() < 2 || GameSave::IsGalaxyShipLaunchPaid();
}
// The callback is empty, so neither launching nor opening the map depends on how the ad turns out.
void AskForInterstitial() {
    if (AdsManagerInfo* ads = AdsManagerInfo::Instance()) ads->AddInsertScreenAds([] {});
}
// Checks repeat with each coin change, so the player is touched only when its state differs; a
// running animation is not restarted.
void Attention(const vx::Ref<vx::AnimationPlayer>& a, bool on) {
    if (!a) return;
    if (on && !a->IsPlaying()) a->Play();
    if (!on && a->IsPlaying()) a->Stop();
}
}  // namespace

void ButtonLaunchGalaxyShip::OnEnable() {
    // The handler captures this, so the subscription is kept just from enable to disable.
    m_coinSub = vx::Subscription(ResourceManager::OnCoinCountChanged,
                                 [this](float) { CheckAvailability(); });
}

void ButtonLaunchGalaxyShip::OnDisable() {
    m_coinSub = {};
}

void ButtonLaunchGalaxyShip::Start() {
    m_button = GetComponent<BetterButton>();
    CheckAvailability();  // at once, so the first frame already reads right
    StartSequence(StartSequence_());
}

vx::Sequence ButtonLaunchGalaxyShip::StartSequence_() {
    co_await vx::NextFrame{};
    if (GalaxySolarSystemManager::DiscoveredAllSolarSystems()) {
        gameObject().SetActive(false);
        co_return;
    }
    // CheckAvailability colours this text but never writes the number, so it is filled in here.
    if (m_priceText) m_priceText->SetText(Formatting::GetAbbreviatedNumber(Economy::GalaxyShipLaunchCost()));
    CheckAvailability();
}

void ButtonLaunchGalaxyShip::CheckAvailability(float) {
    const int d = Discovered();
    // Stays true for a free launch, which leaves rank as the sole condition.
    bool coins = true;
    if (LaunchIsFree()) {
        SetNodeShown(m_priceContent, false);
    } else {
        SetNodeShown(m_priceContent, true);
        coins = ResourceManager::HasEnoughCoins(Economy::GalaxyShipLaunchCost(), false);
        if (m_priceText) m_priceText->color = coins ? m_availableColor : m_notAvailableColor;
    }
    const bool level = LevelMet();
    if (!level) {
        // The same number LevelMet compares with: 3 discovered systems show 4.
        if (m_levelReqText) m_levelReqText->SetText("关卡 " + std::to_string(d + 1));
        SetNodeShown(m_levelReqContent, true);
        SetNodeShown(m_discoverText, false);
    } else {
        SetNodeShown(m_levelReqContent, false);
        SetNodeShown(m_discoverText, true);
    }
    m_available = level && coins;
    SetNodeShown(m_notification, m_available);
    if (m_button) m_button->SetInteractable(m_available);
    Attention(m_animation, m_available);
}

// Explains a refused press. An interactable button returns at once, and a flight under way gives
// no complaint. Price and rank are checked separately, so both can be reported for one press.
void ButtonLaunchGalaxyShip::OnPointerDown(const vx::PointerEvent&) {
    if (m_button && m_button->Interactable()) return;
    GalaxySolarSystemManager* manager = GalaxySolarSystemManager::Instance();
    if (manager && manager->GalaxyShipFlying) return;
    if (!LaunchIsFree()) ResourceManager::HasEnoughCoins(Economy::GalaxyShipLaunchCost(), true);
    if (!LevelMet())
        if (UI_Generic* generic = UI_Generic::Instance()) generic->OnLevelRequired();
}

void ButtonLaunchGalaxyShip::Launch() {
    GalaxySolarSystemManager* manager = GalaxySolarSystemManager::Instance();
    // CheckAvailability does not look at a running flight, so a coin change can enable the button
    // during one; this guard keeps a second trip from being charged.
    if (!manager || manager->GalaxyShipFlying) return;
    AskForInterstitial();
    if (!LaunchIsFree()) {
        const float cost = Economy::GalaxyShipLaunchCost();
        if (!ResourceManager::HasEnoughCoins(cost, true)) return;
        ResourceManager::DeductCoins(cost);
        // Set before the ship leaves, so that LaunchIsFree lets an interrupted trip start again
        // without a second charge.
        GameSave::SetGalaxyShipLaunchPaid(true);
    }
    manager->LaunchGalaxySpaceship();
    if (m_button) m_button->SetInteractable(false);
}

void ButtonGalaxy::OnEnable() {
    m_coinSub = vx::Subscription(ResourceManager::OnCoinCountChanged,
                                 [this](float) { CheckGalaxyShipRequirements(); });
}

void ButtonGalaxy::OnDisable() {
    m_coinSub = {};
}

void ButtonGalaxy::Start() {
    CheckGalaxyShipRequirements();
}

// The tutorial flag is true just while no launch is possible and the galaxy has not been visited.
// GoToGalaxy reads it, so this check has to run before that.
void ButtonGalaxy::CheckGalaxyShipRequirements(float) {
    const bool a = GalaxySolarSystemManager::IsGalaxyShipAvailable() &&
                   !GalaxySolarSystemManager::DiscoveredAllSolarSystems();
    SetNodeShown(m_notification, a);
    Attention(m_animation, a);
    if (a)
        m_shouldShowTutorial = false;
    else
        m_shouldShowTutorial = !TutorialManager::HasVisitedGalaxy();
}

void ButtonGalaxy::GoToGalaxy() {
    AskForInterstitial();
    CheckGalaxyShipRequirements();  // the rank may have risen since the last coin change
    // Before the first visit the map opens only once the ship can fly; until then the button
    // points at the population target that gets it there.
    if (m_shouldShowTutorial) {
        if (TutorialManager* tutorial = TutorialManager::Instance())
            tutorial->ShowPopulationTargetTutorial();
        if (AudioManager* audio = AudioManager::Instance())
            audio->PlaySFX(AudioMaster::Generic.NotEnoughCoins);
        return;
    }
    if (UI_Ingame* ingame = UI_Ingame::Instance()) ingame->LoadGalaxy();
}
