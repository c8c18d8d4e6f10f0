#include "game/ui/Popup_OfflineIncome.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/economy/Formatting.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"
#include "game/services/AdManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UiNodes.h"

void Popup_OfflineIncome::Initialize(float income, bool doubled) {
    m_income = income;
    m_doubled = doubled;
    if (!doubled) m_collected = false;  // a fresh offer
    if (m_incomeText) m_incomeText->SetText(Formatting::GetAbbreviatedNumber(income));
    if (m_astronautsText) m_astronautsText->SetText(std::to_string(GameSave::GetTotalPopulation()));
    if (m_solarSystemsText)
        m_solarSystemsText->SetText(
            Formatting::GetAbbreviatedNumber(float(GameSave::GetDiscoveredSolarSystemCount())));
    SetNodeShown(m_doubleButton, !doubled);
    SetNodeShown(m_incomeDoubledText, doubled);
}

void Popup_OfflineIncome::Open() {
    Popup::Open();
    if (!ReadyToOpen()) return;
    m_opened = true;
    // The back key must not throw the offer away: only collecting closes it.
    UI_Generic::OnBackButton = nullptr;
}

void Popup_OfflineIncome::Close() {
    Popup::Close();
    m_opened = false;
}

void Popup_OfflineIncome::TryDouble() {
    vx::Ref<Popup_OfflineIncome> self(this);
    AdManager::SetCallbacks(
        [self] {
            if (self) self->OnAdSuccess();
        },
        [self] {
            if (self) self->OnAdFailed();
        });
    AdManager::ShowRewardedVideo();
}

void Popup_OfflineIncome::OnAdSuccess() {
    // One doubling per offer, however many videos report back, and none after it was paid.
    if (m_doubled || m_collected) return;
    m_income *= 2;
    SetNodeShown(m_contentDefault, false);
    SetNodeShown(m_contentDoubled, true);
    Initialize(m_income, true);
}

void Popup_OfflineIncome::OnAdFailed() {
    if (UI_Generic* generic = UI_Generic::Instance()) generic->OnAdFailed();
}

void Popup_OfflineIncome::Collect() {
    // A second tap while the close is refused (another popup still animating) must not pay twice.
    if (!m_collected) {
        m_collected = true;
        ResourceManager::AddCoins(m_income);
    }
    if (PopupManager* manager = PopupManager::Of(Popup::Parent::Generic)) manager->CloseTopPopup();
}
