#include "game/economy/CoinDisplay.h"

#include <algorithm>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/localization/Formatting.h"
#include "game/economy/IncomeManager.h"
#include "game/frame/ResourceManager.h"

namespace {
// How fast the shown balance closes on the real one (a fraction of a second to arrive).
constexpr float kGlideRate = 5.0f;
}  // namespace

void CoinDisplay::OnEnable() {
    m_notEnoughSub = vx::Subscription(ResourceManager::OnNotEnoughCoins, [this] {
        if (m_animation) m_animation->Play();
    });
    // The per-hour text is stale as soon as the income changes, whoever changed it.
    m_incomeSub = vx::Subscription(IncomeManager::OnIncomeChanged, [this] { UpdateIncomePerHour(); });
}

void CoinDisplay::OnDisable() {
    m_notEnoughSub.Reset();
    m_incomeSub.Reset();
}

void CoinDisplay::Start() {
    m_count = ResourceManager::CoinCount();
    ShowCount();
    UpdateIncomePerHour();
}

void CoinDisplay::Update() {
    const float t = std::min(vx::Time::DeltaTime() * kGlideRate, 1.0f);
    m_count += (ResourceManager::CoinCount() - m_count) * t;
    ShowCount();
}

void CoinDisplay::ShowCount() {
    if (m_resourceText) m_resourceText->SetText(m_countText.Of(m_count));
}

void CoinDisplay::UpdateIncomePerHour() {
    if (!m_resourcePerHourText) return;
    const float perHour = IncomeManager::TotalIncomePerSecond * 60 * 60;
    m_resourcePerHourText->SetText(Formatting::GetAbbreviatedNumber(perHour) + "/H");
    m_resourcePerHourText->gameObject().SetActive(perHour > 0);
}
