#include "game/services/SocialServices.h"

#include "engine/platform/Log.h"

// The capture itself (the game-over picture and the shared file) comes with the social screens
// of a later build; the routine keeps the timing callers wait on.
vx::Sequence SocialServices::ScreenshotRoutine(float delayBeforeScreenshot, bool) {
    if (delayBeforeScreenshot > 0) co_await vx::WaitSeconds{delayBeforeScreenshot};
    m_screenshotReady = false;
    for (int i = 0; i < 5; ++i) co_await vx::EndOfFrame{};
    m_screenshotReady = true;
}

void SocialServices::TakeScreenshot(float delay, bool fullScreen) {
    StartSequence(ScreenshotRoutine(delay, fullScreen));
}

void SocialServices::Share() {
    vx::Log::Info("Sharing is not available on this platform.");
}
