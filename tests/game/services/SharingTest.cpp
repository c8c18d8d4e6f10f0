// The picture of a finished flight: captured from the screen, a strip of it on the game-over
// screen, and shared as a time-stamped PNG under <data dir>/screenshots/ with its caption; a
// share that cannot be made says so in one line and the game goes on.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DataDir.h"
#include "engine/render/PngIO.h"
#include "engine/ui/Image.h"
#include "game/services/ScreenCapture.h"
#include "game/services/SharingTexts.h"
#include "game/services/SocialServices.h"
#include "game/ui/UI_GameOver.h"
#include "tests/engine/platform/PlatformFixture.h"
#include "tests/game/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Cause = SpaceshipMaster::FlightEndCause;

struct SharingTest : ::testing::Test {
    void SetUp() override {
        vx::DataDir::Set(dir);
        SocialServices::LastSharePath.reset();
        social = vx::GameObject::Create("SocialServices")->AddComponent<SocialServices>();
        engine.Frame(1 / 60.f);
    }
    void TearDown() override { ScreenCapture::SetSource({}); }
    // A screen of 30 × 30 pixels whose rows are numbered by their red value.
    void ScreenOf30() {
        ScreenCapture::SetSource([](ScreenCapture::Callback cb, std::string*) {
            std::vector<std::uint8_t> px(30 * 30 * 4, 255);
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 30; ++x) px[std::size_t(y * 30 + x) * 4] = std::uint8_t(y);
            cb(30, 30, px);
            return true;
        });
    }
    void Capture(bool fullScreen) {
        social->TakeScreenshot(0, fullScreen);
        for (int i = 0; i < 20 && !social->ScreenshotReady(); ++i) engine.Frame(1 / 60.f);
        ASSERT_TRUE(social->ScreenshotReady());
    }
    int Shared() const {
        int n = 0;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir / "screenshots", ec)) n += e.path().extension() == ".png";
        return n;
    }

    vx::Engine engine;
    SocialServices* social = nullptr;
    // A data dir of this run's own: another run of this test at the same time has its own too.
    const vx::test::TempDir scratch;
    const fs::path dir = scratch.Path();
};

TEST_F(SharingTest, AGameOverCaptureGivesTheMiddleThirdAFullScreenOneDoesNot) {
    // The game-over panel, its picture in a frame hidden until a strip arrives.
    auto* over = vx::GameObject::Create("GameOver")->AddComponent<UI_GameOver>();
    vx::GameObject* frame = vx::GameObject::Create("Frame");
    frame->transform().SetParent(&over->transform(), false);
    auto* picture = vx::GameObject::Create("Picture")->AddComponent<vx::Image>();
    picture->transform().SetParent(&frame->transform(), false);
    over->m_picture = picture;
    frame->SetActive(false);

    ScreenOf30();
    Capture(true);
    ASSERT_TRUE(social->Screenshot());
    EXPECT_FALSE(social->GameOverPicture());
    EXPECT_FALSE(frame->ActiveSelf());
    Capture(false);
    const vx::TexturePtr& cut = social->GameOverPicture();
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->Width(), 30);
    EXPECT_EQ(cut->Height(), 10);
    EXPECT_EQ(cut->Data()[0], 10);  // its first row is the screen's 11th
    EXPECT_EQ(picture->texture, cut);
    EXPECT_TRUE(frame->ActiveSelf());
}

TEST_F(SharingTest, EachShareWritesItsOwnPngAndLogsTheCaption) {
    ScreenOf30();
    Capture(false);
    SpaceshipMaster::OnFlightEnded.Invoke(Cause::Exploded);
    testsupport::LogCapture log;
    social->Share();
    social->Share();
    ASSERT_EQ(Shared(), 2);  // two shares in the same second keep both pictures
    ASSERT_TRUE(SocialServices::LastSharePath);
    EXPECT_EQ(SocialServices::LastSharePath->parent_path(), dir / "screenshots");
    int w = 0, h = 0;
    std::vector<std::uint8_t> px;
    ASSERT_TRUE(vx::ReadPng(SocialServices::LastSharePath->string(), w, h, px));
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 30);
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[1].find(" #Vornaxis2\""), std::string::npos) << log.lines[1];
    bool anExplosionCaption = false;
    for (int i = 0; i < SharingTexts::Count(SharingTexts::Type::Explosion); ++i)
        anExplosionCaption |= log.lines[1].find(SharingTexts::At(SharingTexts::Type::Explosion, i)) != std::string::npos;
    EXPECT_TRUE(anExplosionCaption) << log.lines[1];
}

TEST_F(SharingTest, AShareThatCannotBeMadeIsOneLineAndNoFile) {
    testsupport::LogCapture log;
    social->Share();  // nothing captured yet (and nothing is drawn: no source)
    Capture(false);
    EXPECT_FALSE(social->Screenshot());
    EXPECT_EQ(log.levels.size(), 2u);  // "no picture" from the capture, then the refused share
    EXPECT_FALSE(SocialServices::LastSharePath);

    ScreenOf30();
    Capture(false);
    fs::remove_all(dir / "screenshots");
    std::ofstream(dir / "screenshots") << "a file where the folder goes";
    log.lines.clear();
    social->Share();
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("could not be shared"), std::string::npos) << log.lines[0];
    EXPECT_FALSE(SocialServices::LastSharePath);
}

TEST(SharingTexts, CaptionsFollowTheEnding) {
    for (auto [cause, type] : {std::pair{Cause::Landed, SharingTexts::Type::SuccessWithLanding},
                               std::pair{Cause::StayedInSpace, SharingTexts::Type::SuccessButNoLanding}}) {
        const std::string caption = SocialServices::Caption(cause);
        bool fromItsList = false;
        for (int i = 0; i < SharingTexts::Count(type); ++i)
            fromItsList |= caption == SharingTexts::At(type, i) + " #Vornaxis2";
        EXPECT_TRUE(fromItsList) << caption;
    }
    EXPECT_EQ(SocialServices::Caption(Cause::None), " #Vornaxis2");
    EXPECT_EQ(SharingTexts::Count(SharingTexts::Type::SuccessWithLanding), 10);
    EXPECT_EQ(SharingTexts::At(SharingTexts::Type(7), 0), "This should not show!");
}

}  // namespace
