#pragma once
// The achievements', leaderboards', sharing's and cheats' keys of the automation snapshot.

void RegisterSocialSnapshot();
