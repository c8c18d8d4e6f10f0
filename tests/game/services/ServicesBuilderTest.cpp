/*
 * Loads scenes that each call BuildServices and checks that the bridge, its host and the
 * notifications object are created once and remain the same objects. The pointers taken after the
 * first load are the reference for later ones, and a short video at the end shows that the
 * surviving bridge still gets its host's answers.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSettings.h"
#include "game/scenes/ServicesBuilder.h"
#include "game/services/AdsManagerInfo.h"
#include "game/services/PushNotifications.h"
#include "tests/game/support/FreshStore.h"
#include "tests/game/support/LogCapture.h"

namespace servicestest {
namespace {

class ServicesBuilderTest : public testsupport::FreshStore {
  protected:
    void SetUp() override {
        FreshStore::SetUp();
        // The message log is static and outlives a test, so entries from an earlier one must go
        // first.
        AdsManagerInfo::ClearLogs();
        vx::HostSettings::Reset();
        engine.Scenes().Register("A", [] { BuildServices(); });
        engine.Scenes().Register("B", [] { BuildServices(); });
    }
    // Declared before engine, so it is constructed first and destroyed last and covers the
    // engine's whole life.
    testsupport::LogCapture log;
    vx::Engine engine;
};

TEST_F(ServicesBuilderTest, HostBridgeAndNotificationsAreMadeOnceForTheRun) {
    ASSERT_TRUE(engine.Scenes().LoadSceneNow("A"));
    engine.RunFrames(2);
    vx::DesktopHost* host = dynamic_cast<vx::DesktopHost*>(vx::HostPlayer::currentActivity());
    ASSERT_NE(host, nullptr);
    AdsManagerInfo* bridge = AdsManagerInfo::Instance();
    ASSERT_NE(bridge, nullptr);
    PushNotifications* push = PushNotifications::Instance();
    ASSERT_NE(push, nullptr);
    EXPECT_EQ(host->Received(), std::vector<std::string>{R"({"cmd":"2","exit":"0"})"});

    // Two more loads, the second returning to the first scene, so BuildServices runs three times
    // in all.
    for (const char* scene : {"B", "A"}) {
        ASSERT_TRUE(engine.Scenes().LoadSceneNow(scene));
        engine.RunFrames(2);
    }
    EXPECT_EQ(vx::HostPlayer::currentActivity(), host);
    EXPECT_EQ(AdsManagerInfo::Instance(), bridge);
    EXPECT_EQ(PushNotifications::Instance(), push);
    EXPECT_EQ(host->InitCount(), 1);
    EXPECT_EQ(vx::GameObject::FindObjectsOfType<AdsManagerInfo>(true).size(), 1u);
    EXPECT_EQ(vx::GameObject::FindObjectsOfType<vx::DesktopHost>(true).size(), 1u);

    // The host answers through the bridge's listener.
    bool paid = false;
    vx::HostSettings::VideoSeconds = 0.5f;
    // The callback writes to a local by reference, so it has to run within the second stepped
    // below.
    bridge->PlayAdsVideo([&] { paid = true; });
    engine.RunSeconds(1.0f);
    EXPECT_TRUE(paid);
    ASSERT_FALSE(AdsManagerInfo::ReceivedLog().empty());
    EXPECT_EQ(AdsManagerInfo::ReceivedLog().back(), R"({"cmd":"8","flag":"1"})");
}

}  // namespace
}  // namespace servicestest
