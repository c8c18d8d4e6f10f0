#pragma once
// The reward button's common step: ask for a rewarded video with this popup's success and
// failure actions. The actions hold the popup weakly, since the reward is paid two seconds after
// the host confirms the video and the scene that asked may be gone by then (the player left it,
// or the game is quitting). A confirmed video is paid all the same: withoutPopup pays what the
// player earned when the popup no longer exists, from what it had captured when they asked.

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "game/services/AdManager.h"

template <class P>
void WatchRewardedVideo(P* popup, std::function<void()> withoutPopup = {}) {
    if (!AdManager::CanAskForVideo()) return;
    vx::Ref<P> self(popup);
    AdManager::SetCallbacks(
        [self, grant = std::move(withoutPopup)] {
            if (P* p = self.Get())
                p->OnAdSuccess();
            else if (grant)
                grant();
        },
        [self] {
            if (P* p = self.Get()) p->OnAdFailed();
        });
    AdManager::ShowRewardedVideo();
}

// The failure action of every reward popup: the ad-failed notice on the generic screen.
void ShowAdFailedNotice();
