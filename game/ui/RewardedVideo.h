#pragma once
// The reward button's common step: ask for a rewarded video with this popup's success and
// failure actions. The actions hold the popup weakly: a reward confirmed after the scene that
// asked has been unloaded finds no popup and does nothing, instead of reaching a freed one.

#include "engine/core/Object.h"
#include "game/services/AdManager.h"

template <class P>
void WatchRewardedVideo(P* popup) {
    vx::Ref<P> self(popup);
    AdManager::SetCallbacks(
        [self] {
            if (P* p = self.Get()) p->OnAdSuccess();
        },
        [self] {
            if (P* p = self.Get()) p->OnAdFailed();
        });
    AdManager::ShowRewardedVideo();
}

// The failure action of every reward popup: the ad-failed notice on the generic screen.
void ShowAdFailedNotice();
