/*
 * Takes a picture of the flight, cuts a strip of it for the game over panel, and writes the whole
 * picture to disk when the player shares. TakeScreenshot starts a routine that spans several
 * frames: it requests the pixels, waits for them, stores m_screenshot and raises m_screenshotReady
 * last. Share needs that stored picture, and takes its caption from the flight end cause recorded
 * while the object is enabled.
 */
#include "game/services/SocialServices.h"

#include <chrono>
#include <cstring>
#include <ctime>
#include <memory>
#include <system_error>

#include "engine/platform/Clock.h"
#include "engine/platform/DataDir.h"
#include "engine/platform/Log.h"
#include "engine/render/PngIO.h"
#include "game/services/ScreenCapture.h"
#include "game/services/SharingTexts.h"

namespace {

// How many frames a requested capture may take to arrive before the routine gives up on it.
constexpr int kCaptureFrames = 10;

std::string StampNow() {
    const auto now = vx::Clock::Now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    // Gives local time such as 20300102-030405, which sorts by date as a file name and needs 16 of
    // the 32 bytes.
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

// A name no earlier share of this second has taken.
std::filesystem::path FreeName(const std::filesystem::path& dir) {
    const std::string base = "vornaxis-" + StampNow();
    std::filesystem::path p = dir / (base + ".png");
    std::error_code ec;
    // The second share within a second ends in "-2", the third in "-3". With the error code
    // overload a failed lookup reads as not existing, so the loop ends instead of throwing.
    for (int n = 2; std::filesystem::exists(p, ec); ++n) p = dir / (base + "-" + std::to_string(n) + ".png");
    return p;
}

}  // namespace

void SocialServices::OnEnable() {
    // The handler captures this, so the subscription must not outlive the object's active time;
    // OnDisable drops it.
    m_flightEndedSub = vx::Subscription(SpaceshipMaster::OnFlightEnded,
                                        [this](SpaceshipMaster::FlightEndCause c) { m_endCause = c; });
}

void SocialServices::OnDisable() {
    m_flightEndedSub.Reset();
}

vx::Sequence SocialServices::ScreenshotRoutine(float delayBeforeScreenshot, bool fullScreen) {
    if (delayBeforeScreenshot > 0) co_await vx::WaitSeconds{delayBeforeScreenshot};
    m_screenshotReady = false;
    co_await vx::EndOfFrame{};
    // The pixels arrive with the next drawn frame; the holder outlives this routine if the
    // object goes first. They go straight into the picture: a copy held beside it would be
    // another full frame of memory at every game over.
    struct Arrival {
        bool done = false;
        vx::TexturePtr picture;
    };
    // Shared between the routine and the callback, so pixels that arrive after the routine has
    // gone still have somewhere valid to land.
    auto arrival = std::make_shared<Arrival>();
    std::string error;
    const bool asked = ScreenCapture::Request(
        [arrival](int w, int h, std::vector<std::uint8_t> rgba) {
            // Set before the size check, so a refused picture also ends the wait below.
            arrival->done = true;
            // Four bytes per pixel: 1920 by 1080 must come with exactly 8294400 bytes.
            if (w <= 0 || h <= 0 || rgba.size() != std::size_t(w) * std::size_t(h) * 4) return;
            auto texture = std::make_shared<vx::Texture2D>(w, h, std::move(rgba));
            texture->name = "Screenshot";
            texture->Apply();
            arrival->picture = std::move(texture);
        },
        &error);
    co_await vx::EndOfFrame{};
    // Together with the frame awaited just above, this waits at most 11 frames; a refused request
    // skips the loop.
    for (int i = 0; asked && !arrival->done && i < kCaptureFrames; ++i) co_await vx::EndOfFrame{};
    if (arrival->picture) {
        m_screenshot = std::move(arrival->picture);
    } else if (!asked) {
        vx::Log::Info("No picture of the flight: " + error + ".");
    }
    co_await vx::EndOfFrame{};
    co_await vx::EndOfFrame{};
    if (!fullScreen && m_screenshot) ShowOnGameOver();
    // Raised whether or not a picture arrived, and after the cut, so the panel's picture has been
    // announced by then.
    m_screenshotReady = true;
}

void SocialServices::ShowOnGameOver() {
    // The middle third of the picture, full width.
    const int w = m_screenshot->Width(), h = m_screenshot->Height();
    // A height of 1080 gives rows 360 to 719. The minimum of one row keeps the cut from being
    // empty when the height is below 3.
    const int y0 = h / 3, rows = std::max(1, h / 3);
    auto cut = std::make_shared<vx::Texture2D>(w, rows);
    cut->name = "GameOverPicture";
    // The strip spans the full width, so its rows lie in one unbroken block and a single copy will
    // do.
    std::memcpy(cut->Data(), m_screenshot->Data() + std::size_t(y0) * std::size_t(w) * 4,
                std::size_t(rows) * std::size_t(w) * 4);
    cut->Apply();
    // Only the panel draws it; a share writes the whole capture, which stays.
    cut->releasePixelsAfterUpload = true;
    m_gameOverCut = cut;
    OnGameOverPicture(m_gameOverCut);
}

void SocialServices::TakeScreenshot(float delay, bool fullScreen) {
    StartSequence(ScreenshotRoutine(delay, fullScreen));
}

std::string SocialServices::Caption(SpaceshipMaster::FlightEndCause cause) {
    using Cause = SpaceshipMaster::FlightEndCause;
    std::string text;
    switch (cause) {
        case Cause::Landed:
            text = SharingTexts::GetText(SharingTexts::Type::SuccessWithLanding);
            break;
        case Cause::Exploded:
            text = SharingTexts::GetText(SharingTexts::Type::Explosion);
            break;
        case Cause::StayedInSpace:
            text = SharingTexts::GetText(SharingTexts::Type::SuccessButNoLanding);
            break;
        // A cause without a caption list leaves the text empty, and only the tag is returned.
        default:
            break;
    }
    return text + " #Vornaxis2";
}

void SocialServices::Share() {
    // Drawn before the picture check, so a share that finds no picture can still use up a random
    // draw.
    const std::string caption = Caption(m_endCause);
    if (!m_screenshot) {
        vx::Log::Warning("Nothing to share yet: no picture of a flight has been taken.");
        return;
    }
    const std::filesystem::path dir = vx::DataDir::Get() / "screenshots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = FreeName(dir);
    std::string error;
    // A failed directory creation short-circuits the write, and the message below then takes its
    // reason from ec instead of error. The row order matches the bottom-up capture; the other one
    // would turn the picture upside down.
    if (ec || !vx::WritePng(file.string(), m_screenshot->Width(), m_screenshot->Height(),
                            m_screenshot->Data(), vx::RowOrder::BottomUp, &error)) {
        vx::Log::Warning("The picture could not be shared: cannot write " + file.string() + " (" +
                         (ec ? ec.message() : error) + ").");
        return;
    }
    // Changed only after a successful write, so a failed share leaves the previous path in place.
    LastSharePath = file;
    vx::Log::Info("Shared " + file.string() + " with the caption \"" + caption + "\"");
}
