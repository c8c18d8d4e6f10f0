#pragma once
// The leaderboard and achievement facade (a local backend: reports are only logged).

#include <string>

class SocialManager {
public:
    static void ReportProgress(const std::string& id, double progress);
    static void ReportHighscore(long long score, int id);
    static void ShowAchievementsUI() {}
    static void ShowLeaderboardUI() {}
    static void Authenticate() {}
};
