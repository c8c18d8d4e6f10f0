#pragma once
// The picture of the end of a flight: captured from the screen a moment after a game over, a
// strip of it shown on the game-over screen, and shared as a PNG under <data dir>/screenshots/
// with a caption that fits how the flight ended.

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "engine/render/Texture2D.h"
#include "game/flight/SpaceshipMaster.h"

class SocialServices : public vx::SingletonBehaviour<SocialServices> {
public:
    bool ScreenshotReady() const { return m_screenshotReady; }
    // The last capture, or null before the first one (and in a run that draws nothing).
    const vx::TexturePtr& Screenshot() const { return m_screenshot; }
    const vx::TexturePtr& GameOverPicture() const { return m_gameOverCut; }

    vx::Sequence ScreenshotRoutine(float delayBeforeScreenshot, bool fullScreen);
    void TakeScreenshot(float delay, bool fullScreen);
    // Writes the last capture; reports a share that cannot be made in one log line.
    void Share();
    // The caption of a share after a flight that ended so.
    static std::string Caption(SpaceshipMaster::FlightEndCause cause);

    // The strip of a capture for the game-over panel, which shows it in its picture frame.
    static inline vx::Event<const vx::TexturePtr&> OnGameOverPicture;

    // The file the last share wrote, for the whole run.
    static inline std::optional<std::filesystem::path> LastSharePath;

    void OnEnable() override;
    void OnDisable() override;

private:
    // Cuts the picture's strip for the game-over panel (raises OnGameOverPicture).
    void ShowOnGameOver();
    bool m_screenshotReady = false;
    vx::TexturePtr m_screenshot;
    vx::TexturePtr m_gameOverCut;
    SpaceshipMaster::FlightEndCause m_endCause = SpaceshipMaster::FlightEndCause::None;
    vx::Subscription m_flightEndedSub;
};
