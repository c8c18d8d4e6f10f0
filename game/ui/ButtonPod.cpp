/*
 * Sells a pod in two stages: BuyPod takes the coins and stores the pod at once, then PodSequence
 * plays the build with input off and the main screen hidden. m_build records how far the build has
 * come, so FinishPurchase can complete it from the sequence or from OnDisable without adding the
 * pod twice. Release and click handlers only deal with the feedback for a tap that bought nothing.
 */
#include "game/ui/ButtonPod.h"

#include "engine/ui/Text.h"
#include "game/audio/AudioManager.h"
#include "game/economy/Economy.h"
#include "game/localization/Formatting.h"
#include "game/flight/LaunchTower.h"
#include "game/flight/OperateManager.h"
#include "game/flight/UserInput.h"
#include "game/solarsystem/VisualFX.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/widgets/BetterButton.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"

namespace {
constexpr float kBuildStepSeconds = 1.0f;
constexpr int kFullRocketPods = 10;

UI_Main* MainScreen() {
    UI_Ingame* ingame = UI_Ingame::Instance();
    return ingame ? ingame->m_uiMain.Get() : nullptr;
}
}  // namespace

float ButtonPod::PodCost() {
    return Economy::SpaceshipPodCost(OperateManager::MaxPods);
}

void ButtonPod::OnEnable() {
    m_coinSub = vx::Subscription(ResourceManager::OnCoinCountChanged,
                                 [this](float delta) { CheckPrice(delta); });
}

void ButtonPod::OnDisable() {
    m_coinSub.Reset();
    // The build ends with this object: a paid pod must still be added and the player's input
    // must come back, or the game would stay frozen on the pad.
    if (m_build != Build::None) FinishPurchase(false);
}

void ButtonPod::Start() {
    m_button = GetComponent<BetterButton>();
    UpdatePrice();
    CheckPrice(0);
    HideWhenComplete();
}

void ButtonPod::HideWhenComplete() {
    if (OperateManager::MaxPods >= kFullRocketPods) gameObject().SetActive(false);
}

void ButtonPod::UpdatePrice() {
    if (m_priceText) m_priceText->SetText(Formatting::GetAbbreviatedNumber(PodCost()));
}

void ButtonPod::CheckPrice(float) {
    if (m_button) m_button->SetInteractable(ResourceManager::CoinCount() >= PodCost());
}

void ButtonPod::BuyPod() {
    // False from the start of a build until FinishPurchase, so a second press cannot pay again
    // meanwhile.
    if (!m_canPurchasePod) return;
    Save::SetBool(SaveKeys::HasUpgradeShipTutorialBeenShown, true);
    if (UI_Generic* generic = UI_Generic::Instance())
        if (TutorialView* view = generic->Tutorial()) {
            view->SetShipUpgradeTutorial(false);
            view->SetAstronautTutorial(false);
        }
    // Pressable only while interactable, which already means the player can pay.
    ResourceManager::DeductCoins(PodCost());
    // Stored with the payment: the build below only shows it, and may not get to its end.
    OperateManager::StorePaidPod();
    // Tells the click that follows this press that it did buy, so it skips the coin check.
    m_wasAbleToPurchase = true;
    StartSequence(PodSequence());
}

vx::Sequence ButtonPod::PodSequence() {
    m_canPurchasePod = false;
    m_build = Build::Paid;
    if (LaunchTower* tower = LaunchTower::Instance()) tower->OnPodPurchase();
    UserInput::SetEnabled(false);
    if (UI_Main* main = MainScreen()) main->Hide(false);
    co_await vx::WaitSeconds{kBuildStepSeconds};

    // A disable before this point leaves the pod to FinishPurchase; after it, FinishPurchase only
    // restores the input and the screen.
    AddPaidPod();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(m_podPurchased);
    if (LaunchTower* tower = LaunchTower::Instance())
        if (VisualFX* fx = tower->m_podPurchaseFX.Get()) fx->Play();
    co_await vx::WaitSeconds{kBuildStepSeconds};

    FinishPurchase(true);
}

void ButtonPod::AddPaidPod() {
    // FinishPurchase calls this on every path, so after a full build the second call finds Added
    // and returns.
    if (m_build != Build::Paid) return;
    m_build = Build::Added;
    if (OperateManager* operate = OperateManager::Instance()) operate->AddPod();
}

void ButtonPod::FinishPurchase(bool hideWhenComplete) {
    AddPaidPod();
    // Cleared before HideWhenComplete, whose deactivation leads to OnDisable: with a build still
    // set there, the purchase would be finished again.
    m_build = Build::None;
    UserInput::SetEnabled(true);
    if (UI_Main* main = MainScreen()) main->Show();
    // The price follows MaxPods, so the label is refreshed after the pod has been added.
    UpdatePrice();
    m_canPurchasePod = true;
    // OnDisable passes false because the object is already going away.
    if (hideWhenComplete) HideWhenComplete();
}

void ButtonPod::OnPointerUp(const vx::PointerEvent&) {
    StartSequence(UglyHack());
}

vx::Sequence ButtonPod::UglyHack() {
    // The flag has to outlive the click that comes with this release, so it is cleared a frame
    // later.
    co_await vx::NextFrame{};
    m_wasAbleToPurchase = false;
}

void ButtonPod::OnPointerClick(const vx::PointerEvent&) {
    if (!m_wasAbleToPurchase) ResourceManager::HasEnoughCoins(PodCost(), true);
}
