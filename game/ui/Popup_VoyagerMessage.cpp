/*
 * Runs the voyager popup: a highlight flickers from Start on, and a confirmed video turns the
 * voyager income on. WatchTransmission leaves the request to WatchRewardedVideo, which calls
 * OnAdSuccess or OnAdFailed while the popup exists and pays through the lambda once it is gone.
 * Both paying paths enable the income and refresh the hourly figure; OnAdSuccess also tells the
 * scene's voyager and swaps the content.
 */
#include "game/ui/Popup_VoyagerMessage.h"

#include "game/economy/IncomeManager.h"
#include "game/frame/RandomUtils.h"
#include "game/solarsystem/Voyager.h"
#include "game/ui/IncomeDisplays.h"
#include "game/ui/RewardedVideo.h"
#include "game/widgets/UiNodes.h"

namespace {
constexpr float kFlickerSeconds = 0.5f;
}

void Popup_VoyagerMessage::Start() {
    Popup::Start();
    StartSequence(ButtonFlickerSequence());
}

vx::Sequence Popup_VoyagerMessage::ButtonFlickerSequence() {
    for (;;) {
        for (const auto& node : m_buttonHighlightObjects) SetNodeShown(node, false);
        const int count = static_cast<int>(m_buttonHighlightObjects.size());
        // An empty list skips the draw, as there is no index to pick; the same node may come up
        // twice running.
        if (count > 0) SetNodeShown(m_buttonHighlightObjects[RandomUtils::Range(0, count)], true);
        co_await vx::WaitSeconds{kFlickerSeconds};
    }
}

void Popup_VoyagerMessage::WatchTransmission() {
    WatchRewardedVideo(this, [] {
        IncomeManager::EnableVoyagerIncome();
        RefreshIncomePerHour();
    });
}

void Popup_VoyagerMessage::OnAdSuccess() {
    IncomeManager::EnableVoyagerIncome();
    if (Voyager* voyager = vx::GameObject::FindObjectOfType<Voyager>(true))
        voyager->OnIncomeEnabled();
    RefreshIncomePerHour();
    SetNodeShown(m_contentEnabled, false);
    SetNodeShown(m_contentDoubled, true);
}

void Popup_VoyagerMessage::OnAdFailed() {
    ShowAdFailedNotice();
}
