#pragma once
// The leaderboard and achievement facade. On this platform its calls reach the local service,
// whose records live in the save; the two screens are popups of the shared screen.

#include <string>

#include "engine/core/Event.h"

class SocialManager {
public:
    static void ReportProgress(const std::string& id, double progress);
    // `id` is a LeaderboardID::ID; other numbers are logged and ignored.
    static void ReportHighscore(long long score, int id);
    // Open the local service's screens as popups of the shared screen, which listens to
    // OnPageRequested and sets `opened` when it has the page; otherwise a warning is logged.
    enum class Page { Achievements, Leaderboards };
    static inline vx::Event<Page, bool&> OnPageRequested;
    static void ShowAchievementsUI();
    static void ShowLeaderboardUI();
    static void Authenticate() {}  // the local service has no account to sign in to

    // Forwards the best-score, population and lost-astronaut reports to the leaderboards (once per
    // run).
    static void Install();
};
