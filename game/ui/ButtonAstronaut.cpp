#include "game/ui/ButtonAstronaut.h"

#include "engine/ui/Text.h"
#include "game/economy/Economy.h"
#include "game/localization/Formatting.h"
#include "game/flight/AstronautManager.h"
#include "game/flight/LaunchTower.h"
#include "game/flight/MetaData.h"
#include "game/flight/OperateManager.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/frame/Constants.h"
#include "game/widgets/BetterButton.h"
#include "game/widgets/ButtonAnimation.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_Generic.h"
#include "game/widgets/UiNodes.h"

namespace {
// Lets the scene settle (the rocket and the aboard count load) before the first check.
constexpr float kStartDelay = 0.03f;
// Holding: the second astronaut after 0.215 s, then one every 0.065 s.
constexpr float kHoldFirstGap = 0.15f;
constexpr float kHoldRepeat = 0.065f;
}  // namespace

float ButtonAstronaut::AstronautCost() {
    return Economy::AstronautCost(AstronautManager::AstronautsInShip);
}

void ButtonAstronaut::OnEnable() {
    m_coinSub = vx::Subscription(ResourceManager::OnCoinCountChanged,
                                 [this](float delta) { InteractableCheck(delta); });
}

void ButtonAstronaut::OnDisable() {
    m_coinSub.Reset();
}

void ButtonAstronaut::Start() {
    // The hospital boards its astronauts through this button, so they are stored like bought ones.
    LaunchTower::HospitalAddAstronaut = [self = vx::Ref<ButtonAstronaut>(this)] {
        if (self) self->AddAstronaut();
    };
    Component::StartSequence(StartUpSequence());
}

void ButtonAstronaut::OnDestroy() {
    LaunchTower::HospitalAddAstronaut = nullptr;
}

vx::Sequence ButtonAstronaut::StartUpSequence() {
    co_await vx::WaitSeconds{kStartDelay};
    if (AstronautManager::IsSolarSystemFull()) SetNodeShown(m_counterContent, false);
    UpdateTexts();
    m_button = GetComponent<BetterButton>();
    m_buttonAnimation = GetComponent<ButtonAnimation>();
    InteractableCheck(0);
}

bool ButtonAstronaut::Interactable() const {
    return m_button && m_button->Interactable();
}

void ButtonAstronaut::UpdateTexts() {
    if (m_astronautCountText)
        m_astronautCountText->SetText("在船上: " + Formatting::GetAbbreviatedNumber(
                                                       float(AstronautManager::AstronautsInShip)));
    if (m_astronautCostText)
        m_astronautCostText->SetText(Formatting::GetAbbreviatedNumber(AstronautCost()));
}

void ButtonAstronaut::InteractableCheck(float) {
    const bool full = AstronautManager::IsSolarSystemFull();
    if (m_button)
        m_button->SetInteractable(ResourceManager::CoinCount() >= AstronautCost() && !full);
    if (full) {
        SetNodeShown(m_priceContent, false);
        SetNodeShown(m_fullText, true);
    }
}

void ButtonAstronaut::OnPointerDown(const vx::PointerEvent&) {
    if (Interactable() && m_buttonAnimation) m_buttonAnimation->PlayDown();
}

void ButtonAstronaut::StartAdd() {
    if (m_holdRoutine.IsRunning()) StopSequence(m_holdRoutine);
    m_holdRoutine = Component::StartSequence(Hold());
}

vx::Sequence ButtonAstronaut::Hold() {
    BuyAstronaut();
    m_holding = true;
    co_await vx::WaitSeconds{kHoldFirstGap};
    for (;;) {
        co_await vx::WaitSeconds{kHoldRepeat};
        if (!ResourceManager::HasEnoughCoins(AstronautCost(), false) ||
            OperateManager::FlightOnGoing())
            co_return;
        BuyAstronaut();
    }
}

void ButtonAstronaut::BuyAstronaut() {
    if (!Interactable()) return;
    // The price shown before the tap is the one charged; the next astronaut costs the next price.
    const float price = AstronautCost();
    if (ResourceManager::HasEnoughCoins(price, true)) {
        AddAstronaut();
        ResourceManager::DeductCoins(price);
        ++BoughtThisRun;
        MetaData::RoundsWithoutAddedAstronauts = 0;
        m_wasAbleToPurchase = true;
    }
    InteractableCheck(0);
}

void ButtonAstronaut::AddAstronaut() {
    if (UI_Generic* generic = UI_Generic::Instance())
        if (TutorialView* view = generic->Tutorial()) view->SetAstronautTutorial(false);
    Save::SetBool(SaveKeys::HasAstronautTutorialBeenShown, true);
    if (LaunchTower* tower = LaunchTower::Instance()) {
        tower->SpawnAstronaut();
    } else if (AstronautManager* manager = AstronautManager::Instance()) {
        manager->AddAstronautInShip();
    } else {
        ++AstronautManager::AstronautsInShip;
    }
    UpdateTexts();
    GameSave::SolarSystemData data = GameSave::GetSolarSystemData(Constants::CurrentSeed);
    data.AstronautsInShip = AstronautManager::AstronautsInShip;
    GameSave::SaveSolarSystemData(Constants::CurrentSeed, data);
}

void ButtonAstronaut::OnPointerUp(const vx::PointerEvent&) {
    if (m_holdRoutine.IsRunning()) StopSequence(m_holdRoutine);
    // A dimmed button gets no up clip from its animation: bring the held face back here.
    if (m_holding && !Interactable() && m_buttonAnimation) m_buttonAnimation->PlayUp();
    m_holding = false;
    Component::StartSequence(UglyHack());
}

vx::Sequence ButtonAstronaut::UglyHack() {
    // The click of this release comes in the same frame; only after it may the flag go.
    co_await vx::NextFrame{};
    m_wasAbleToPurchase = false;
}

void ButtonAstronaut::OnPointerClick(const vx::PointerEvent&) {
    // A tap that bought nothing gives the not-enough-coins feedback.
    if (!m_wasAbleToPurchase) ResourceManager::HasEnoughCoins(AstronautCost(), true);
}
