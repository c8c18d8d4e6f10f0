#pragma once
// The local achievement and leaderboard service's two screens, popups of the shared screen.

namespace vx {
class Transform;
}

void BuildAchievements(vx::Transform* parent);
void BuildLeaderboards(vx::Transform* parent);
// The unlock toast, on a canvas of its own over the scene's screens.
void BuildAchievementToast();
