#pragma once
// The achievements', leaderboards' and sharing's keys of the automation snapshot.

void RegisterSocialSnapshot();
