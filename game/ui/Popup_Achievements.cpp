/*
 * Fills the achievement and leaderboard lists from LocalSocialService. Both popups refresh before
 * the base Open, so texts and colours are set by the time the popup is shown. Rows are matched by
 * index: entry i of the scene's array shows ID(i), so the scene must keep its rows in the order of
 * the IDs. A widget the scene left unset is skipped without disturbing the rest of its row.
 */
#include "game/ui/Popup_Achievements.h"

#include <chrono>
#include <string>

#include "engine/platform/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/LocalSocialService.h"

namespace {
const glm::vec4 kEarnedBack{0.30f, 0.26f, 0.12f, 0.9f};
const glm::vec4 kLockedBack{0, 0, 0, 0.28f};
const glm::vec4 kEarnedInk{1, 1, 1, 1};
const glm::vec4 kLockedInk{0.62f, 0.64f, 0.72f, 1};
const glm::vec4 kGold{1.0f, 0.82f, 0.22f, 1};
}  // namespace

void Popup_Achievements::Open() {
    Refresh();
    Popup::Open();
}

void Popup_Achievements::Refresh() {
    int earned = 0;
    for (int i = 0; i < AchievementIDs::Count; ++i) {
        const Row& row = m_rows[std::size_t(i)];
        // Empty while the achievement is not earned, otherwise a time in seconds since the clock's
        // epoch. Presence alone decides the row's look and the count, so even a stored 0 would
        // count as earned.
        const auto at = LocalSocialService::UnlockedAt(AchievementIDs::ID(i));
        earned += at ? 1 : 0;
        if (vx::Image* back = row.back.Get()) back->color = at ? kEarnedBack : kLockedBack;
        if (vx::Image* trophy = row.trophy.Get()) trophy->gameObject().SetActive(at.has_value());
        if (vx::Image* lock = row.lock.Get()) lock->gameObject().SetActive(!at);
        if (vx::Text* name = row.name.Get()) name->color = at ? kGold : kLockedInk;
        if (vx::Text* description = row.description.Get()) description->color = at ? kEarnedInk : kLockedInk;
        if (vx::Text* date = row.date.Get()) {
            if (at) {
                const vx::Culture::TimePoint when{std::chrono::seconds(*at)};
                date->SetText("解锁于 " + vx::Culture::FormatDateTime(when));
            } else {
                date->SetText("未解锁");
            }
            date->color = at ? kEarnedInk : kLockedInk;
        }
    }
    // The 10 is fixed text and does not follow AchievementIDs::Count.
    if (vx::Text* summary = m_summary.Get()) summary->SetText(std::to_string(earned) + " / 10 已解锁");
}

void Popup_Leaderboards::Open() {
    Refresh();
    Popup::Open();
}

void Popup_Leaderboards::Refresh() {
    for (int i = 0; i < LeaderboardID::Count; ++i) {
        vx::Text* value = m_values[std::size_t(i)].Get();
        if (!value) continue;
        const auto best = LocalSocialService::Best(LeaderboardID::ID(i));
        // A best of 0 is still a record and shows as a number; the placeholder stands only for a
        // missing value.
        value->SetText(best ? vx::Culture::FormatNumber(double(*best), 0) : std::string("还没有记录"));
    }
}
