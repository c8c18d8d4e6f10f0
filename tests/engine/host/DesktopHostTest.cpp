#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSettings.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiAutomation.h"

namespace vx {
namespace {

// Records what the host answers, with the frame it arrived in.
class RecordingListener : public HostListener {
  public:
    void sendToVemra(const std::string& message) override {
        replies.push_back(message);
        frames.push_back(Time::FrameCount());
    }
    void CallMethod(const std::string& name) override { methods.push_back(name); }
    std::vector<std::string> replies;
    std::vector<long long> frames;
    std::vector<std::string> methods;
};

class DesktopHostTest : public ::testing::Test {
  protected:
    DesktopHostTest() {
        Log::SetConsole(false);
        Screen::Set(540, 960, 96.0f);
        Input::Reset();
        HostSettings::Reset();
        engine.AddSubsystem(&input);
        engine.AddSubsystem(&events);
        host = DesktopHost::Install();
        host->setListener(&listener);
    }
    ~DesktopHostTest() override {
        HostSettings::Reset();
        Input::Reset();
        Log::SetConsole(true);
    }
    void Frames(int n) { engine.RunFrames(n, 0.1f); }

    Engine engine;
    InputSystem input;
    EventSystem events;
    RecordingListener listener;
    DesktopHost* host = nullptr;
};

TEST_F(DesktopHostTest, RepliesAreQueuedAndDeliveredInAFrameFromAnyThread) {
    // Replies made off the main thread (as a phone host may) reach the listener only in the
    // host's frame step, in the order made.
    std::thread worker([&] {
        host->Reply(R"({"cmd":"8","flag":"1"})");
        host->CallGameMethod("ReceiveVideoFail");
    });
    worker.join();
    host->Reply(R"({"cmd":"9"})");
    EXPECT_TRUE(listener.replies.empty());
    EXPECT_EQ(host->QueuedReplies(), 3u);
    Frames(1);
    EXPECT_EQ(listener.replies,
              (std::vector<std::string>{R"({"cmd":"8","flag":"1"})", R"({"cmd":"9"})"}));
    EXPECT_EQ(listener.methods, std::vector<std::string>{"ReceiveVideoFail"});
    EXPECT_EQ(host->QueuedReplies(), 0u);

    // With no listener a reply is dropped (logged), not kept for a later one.
    host->setListener(nullptr);
    host->Reply("{}");
    Frames(1);
    host->setListener(&listener);
    Frames(1);
    EXPECT_EQ(listener.replies.size(), 2u);
}

TEST_F(DesktopHostTest, InstallFindsTheSameHostAndItSurvivesSceneLoads) {
    EXPECT_EQ(DesktopHost::Install(), host);
    EXPECT_EQ(HostPlayer::currentActivity(), host);
    EXPECT_TRUE(host->gameObject().SurvivesLoad());
}

TEST_F(DesktopHostTest, VideoWatchedToTheEndPaysAndClosedEarlyDoesNot) {
    HostSettings::VideoSeconds = 1.0f;
    host->receiveVemraMessage(R"({"cmd":"6"})");
    EXPECT_TRUE(host->VideoShowing());
    Frames(1);  // the host's screen is up before it can be pressed
    EXPECT_TRUE(UiAutomation::FindControl("video-close"));
    Frames(8);
    EXPECT_TRUE(listener.replies.empty());
    Frames(3);
    EXPECT_FALSE(host->VideoShowing());
    EXPECT_EQ(listener.replies, std::vector<std::string>{R"({"cmd":"8","flag":"1"})"});

    // The close control gives the reward up at once.
    listener.replies.clear();
    host->receiveVemraMessage(R"({"cmd":"6"})");
    Frames(2);
    ASSERT_TRUE(UiAutomation::TapControl("video-close"));
    Frames(3);
    EXPECT_FALSE(host->VideoShowing());
    EXPECT_FALSE(UiAutomation::FindControl("video-close"));
    EXPECT_EQ(listener.replies, std::vector<std::string>{R"({"cmd":"8","flag":"0"})"});
}

TEST_F(DesktopHostTest, AFailingHostRepliesNoRewardWithoutShowingAVideo) {
    HostSettings::VideoFail = true;
    host->receiveVemraMessage(R"({"cmd":"6"})");
    EXPECT_FALSE(host->VideoShowing());
    Frames(1);
    EXPECT_EQ(listener.replies, std::vector<std::string>{R"({"cmd":"8","flag":"0"})"});
}

TEST_F(DesktopHostTest, VideoLengthSettingIsClampedToSaneValues) {
    const struct {
        float given;
        float used;
    } cases[] = {{2.5f, 2.5f}, {-3.0f, 0.0f}, {NAN, 0.0f}, {INFINITY, 3600.0f}, {1e9f, 3600.0f}};
    for (const auto& c : cases) {
        HostSettings::VideoSeconds = c.given;
        EXPECT_EQ(HostSettings::EffectiveVideoSeconds(), c.used) << c.given;
    }
    // A zero-length video pays in the next frame.
    HostSettings::VideoSeconds = 0;
    host->receiveVemraMessage(R"({"cmd":"6"})");
    Frames(2);
    EXPECT_EQ(listener.replies, std::vector<std::string>{R"({"cmd":"8","flag":"1"})"});
}

TEST_F(DesktopHostTest, InterstitialIsBriefAndPrivacyWaitsForItsClose) {
    // Without an ad network the request is answered at once and nothing covers the game.
    host->receiveVemraMessage(R"({"cmd":"7"})");
    EXPECT_FALSE(host->InterstitialShowing());
    Frames(1);
    EXPECT_EQ(listener.replies, std::vector<std::string>{R"({"cmd":"9","flag":"1"})"});
    listener.replies.clear();

    HostSettings::ShowInterstitials = true;  // --host-interstitials
    host->receiveVemraMessage(R"({"cmd":"7"})");
    EXPECT_TRUE(host->InterstitialShowing());
    Frames(20);  // 2 s > 1.5 s
    EXPECT_FALSE(host->InterstitialShowing());
    EXPECT_EQ(listener.replies, std::vector<std::string>{R"({"cmd":"9","flag":"1"})"});
    // Another one within the minute is answered at once, with nothing shown; later it shows.
    host->receiveVemraMessage(R"({"cmd":"7"})");
    EXPECT_FALSE(host->InterstitialShowing());
    Frames(1);
    EXPECT_EQ(listener.replies.size(), 2u);
    Frames(600);
    host->receiveVemraMessage(R"({"cmd":"7"})");
    EXPECT_TRUE(host->InterstitialShowing());
    Frames(20);
    listener.replies.clear();

    host->receiveVemraMessage(R"({"cmd":"30"})");
    Frames(30);
    EXPECT_TRUE(host->PrivacyShowing());
    ASSERT_TRUE(UiAutomation::TapControl("privacy-close"));
    Frames(2);
    EXPECT_FALSE(host->PrivacyShowing());
    EXPECT_TRUE(listener.replies.empty());  // the privacy terms need no reply
}

TEST_F(DesktopHostTest, CommandsItCannotReadAreRecordedAndIgnored) {
    for (const char* m : {"", "not json", "[1,2]", R"({"cmd":6})", R"({"exit":"0"})",
                          R"({"cmd":"2","exit":"0"})", R"({"cmd":"10"})", R"({"cmd":"-6"})"})
        host->receiveVemraMessage(m);
    Frames(3);
    EXPECT_EQ(host->Received().size(), 8u);
    EXPECT_EQ(host->InitCount(), 1);
    EXPECT_FALSE(host->VideoShowing());
    EXPECT_TRUE(listener.replies.empty());
}

}  // namespace
}  // namespace vx
