/*
 * Passes a failed video on to the generic screen, if there is one.
 */
#include "game/ui/RewardedVideo.h"

#include "game/ui/UI_Generic.h"

void ShowAdFailedNotice() {
    if (UI_Generic* generic = UI_Generic::Instance()) generic->OnAdFailed();
}
