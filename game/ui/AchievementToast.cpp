/*
 * Turns unlock events into cards shown one after another. While enabled, the subscription only
 * appends ids to m_queue; Update takes the front one when no card is up, and m_elapsed then drives
 * the alpha until the card hides.
 */
#include "game/ui/AchievementToast.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/services/AchievementTexts.h"
#include "game/services/LocalSocialService.h"

void AchievementToast::OnEnable() {
    m_unlockSub = vx::Subscription(LocalSocialService::OnUnlocked,
                                   [this](AchievementIDs::ID id) { m_queue.push_back(id); });
    // A card cut off by a disable stays up, because m_showing and m_elapsed survive and Update
    // carries on from there.
    if (!m_showing)
        if (vx::GameObject* card = m_card.Get()) card->SetActive(false);
}

void AchievementToast::OnDisable() {
    m_unlockSub.Reset();
}

void AchievementToast::Begin(AchievementIDs::ID id) {
    m_showing = true;
    m_elapsed = 0;
    if (vx::Text* name = m_name.Get()) name->SetText(kAchievementTexts[std::size_t(id)].name);
    if (vx::GameObject* card = m_card.Get()) card->SetActive(true);
}

void AchievementToast::Update() {
    if (!m_showing) {
        if (m_queue.empty()) return;
        Begin(m_queue.front());
        m_queue.pop_front();
    }
    // Real seconds: a paused or sped-up game shows the card as long.
    m_elapsed += vx::Time::UnscaledDeltaTime();
    const float fadeIn = std::min(1.0f, m_elapsed / FadeSeconds);
    // At 2.5 s this is (2.6 - 2.5) / 0.25 = 0.4 while fadeIn is 1, so the smaller value, 0.4,
    // becomes the alpha.
    const float fadeOut = std::clamp((ShowSeconds - m_elapsed) / FadeSeconds, 0.0f, 1.0f);
    if (vx::CanvasGroup* group = m_group.Get()) group->alpha = std::min(fadeIn, fadeOut);
    if (m_elapsed >= ShowSeconds) {
        m_showing = false;
        if (vx::GameObject* card = m_card.Get()) card->SetActive(false);
    }
}
