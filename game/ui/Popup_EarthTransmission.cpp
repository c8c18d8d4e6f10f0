#include "game/ui/Popup_EarthTransmission.h"

#include <algorithm>

#include "engine/ui/Text.h"
#include "game/localization/Formatting.h"
#include "game/economy/IncomeManager.h"
#include "game/ui/IncomeDisplays.h"
#include "game/ui/RewardedVideo.h"
#include "game/widgets/UiNodes.h"

void Popup_EarthTransmission::Open() {
    Popup::Open();
    SetNodeShown(m_contentDoubled, false);
    const bool running = IncomeManager::DoubleIncomeEnabled();
    SetNodeShown(m_contentEnabled, running);
    SetNodeShown(m_contentDisabled, !running);
}

void Popup_EarthTransmission::Update() {
    // The timer runs on below zero once a boost is over; no time is left then, not "-01s".
    const float left = std::max(0.0f, IncomeManager::DoubleIncomeSecondsLeft);
    // Formatted only when the time is another one (every frame while a boost runs).
    if (!m_timeText || (m_shownSeconds && *m_shownSeconds == left)) return;
    m_timeText->SetText(Formatting::GetTime(left));
    m_shownSeconds = left;
}

void Popup_EarthTransmission::WatchTransmission() {
    WatchRewardedVideo(this, [] {
        IncomeManager::EnableDoubleIncome();
        RefreshIncomePerHour();
        StopBoostButtonParticle();
    });
}

void Popup_EarthTransmission::OnAdSuccess() {
    IncomeManager::EnableDoubleIncome();
    RefreshIncomePerHour();
    StopBoostButtonParticle();
    SetNodeShown(m_contentEnabled, false);
    SetNodeShown(m_contentDisabled, false);
    SetNodeShown(m_contentDoubled, true);
}

void Popup_EarthTransmission::OnAdFailed() {
    ShowAdFailedNotice();
}
