#pragma once
// Screenshots of the end of a flight, for sharing.

#include "engine/core/SingletonBehaviour.h"
#include "game/flight/SpaceshipMaster.h"

class SocialServices : public vx::SingletonBehaviour<SocialServices> {
public:
    bool ScreenshotReady() const { return m_screenshotReady; }

    vx::Sequence ScreenshotRoutine(float delayBeforeScreenshot, bool fullScreen);
    void TakeScreenshot(float delay, bool fullScreen);
    void Share();

private:
    bool m_screenshotReady = false;
    SpaceshipMaster::FlightEndCause m_endCause = SpaceshipMaster::FlightEndCause::None;
};
