#include "game/ui/Popup_OfflineIncome.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/localization/Formatting.h"
#include "game/frame/GameSave.h"
#include "game/frame/ResourceManager.h"
#include "game/services/AdManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/RewardedVideo.h"
#include "game/ui/UI_Generic.h"
#include "game/widgets/UiNodes.h"

void Popup_OfflineIncome::Initialize(float income, bool doubled) {
    m_income = income;
    m_doubled = doubled;
    if (!doubled) m_collected = false;  // a fresh offer
    // Kept in the save until collected: the amount must not live only in this popup, which a
    // quit or a scene change takes away while the time stamp moves on.
    if (!m_collected) GameSave::SavePendingOfflineIncome(income, doubled);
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
    WatchRewardedVideo(this, [offered = m_income] { DoubleWithoutPopup(offered); });
}

void Popup_OfflineIncome::DoubleWithoutPopup(float offered) {
    // The offer of the scene now up, if it shows one, doubles as if it had asked.
    if (UI_Generic* generic = UI_Generic::Instance())
        if (Popup_OfflineIncome* popup = generic->PopupOfflineIncome(); popup && popup->Opened()) {
            popup->OnAdSuccess();
            return;
        }
    const float pending = GameSave::GetPendingOfflineIncome();
    if (pending > 0) {
        if (!GameSave::IsPendingOfflineIncomeDoubled())
            GameSave::SavePendingOfflineIncome(pending * 2, true);
        return;
    }
    // Collected before the reward came: the doubling is paid on top.
    ResourceManager::AddCoins(offered);
}

void Popup_OfflineIncome::OnAdSuccess() {
    // One doubling per offer, however many videos report back.
    if (m_doubled) return;
    if (m_collected) {
        // Collected during the reward's wait: the single amount is paid, the doubling comes on
        // top instead of vanishing.
        m_doubled = true;
        ResourceManager::AddCoins(m_income);
        return;
    }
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
        GameSave::ClearPendingOfflineIncome();
    }
    if (PopupManager* manager = PopupManager::Of(Popup::Parent::Generic)) manager->CloseTopPopup();
}
