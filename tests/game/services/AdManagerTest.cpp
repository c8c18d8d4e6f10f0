/*
 * Drives the ads manager through the desktop host and its bridge, from asking for a rewarded video
 * to the reward or failure callback. Time passes only when a test steps the engine, so the delays
 * can be checked from both sides. The other tests cover start-up, the review request, the round
 * events, the back key and the pause during an interstitial. Much of the state involved is static,
 * so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/AdNetwork.h"
#include "engine/host/DesktopHost.h"
#include "engine/host/HostSettings.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "game/flight/GameCugtas.h"
#include "game/flight/MetaData.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/services/AdManager.h"
#include "game/services/AdsManagerInfo.h"
#include "tests/game/support/FreshStore.h"
#include "tests/game/support/LogCapture.h"

namespace servicestest {
namespace {

// The real desktop host and bridge behind the ads manager, stepped at 60 frames a second.
class AdManagerTest : public testsupport::FreshStore {
  protected:
    void SetUp() override {
        FreshStore::SetUp();
        vx::HostSettings::Reset();
        // Shortens the video to one second; it must come after the reset, which would otherwise
        // undo it.
        vx::HostSettings::VideoSeconds = 1.0f;
        vx::AdMediation::Reset();
        vx::Input::Reset();
        vx::Time::SetTimeScale(1);
        AdManager::ResetCallbacks();
        engine.AddSubsystem(&input);
        host = vx::DesktopHost::Install();
        vx::GameObject::Create("AdsManagerInfo")->AddComponent<AdsManagerInfo>();
        ads = vx::GameObject::Create("AdManager")->AddComponent<AdManager>();
        vx::GameObject::Create("Counter")->AddComponent<Counter>();
    }
    void TearDown() override {
        // The callbacks set by Ask point into this fixture, so they are dropped before it is
        // destroyed.
        AdManager::ResetCallbacks();
        vx::HostSettings::Reset();
        vx::Input::Reset();
        FreshStore::TearDown();
    }
    // Asks for one video and counts its outcome in `paid` or `failed`. The callbacks are
    // registered before the request, since a video that cannot be shown fails during the call
    // itself.
    void Ask() {
        AdManager::SetCallbacks([this] { ++paid; }, [this] { ++failed; });
        AdManager::ShowRewardedVideo();
    }
    void StepSeconds(float s) { engine.RunSeconds(s); }

    // Remembers whether a reward was on its way in every frame.
    struct Counter : vx::Component {
        void Update() override { pendingFrames += AdManager::RewardPending() ? 1 : 0; }
        // Static, so it outlives a single test; a test that reads it sets it to zero first.
        static inline int pendingFrames = 0;
    };

    testsupport::LogCapture log;
    vx::Engine engine;
    vx::InputSystem input;
    vx::DesktopHost* host = nullptr;
    AdManager* ads = nullptr;
    int paid = 0, failed = 0;
};

TEST_F(AdManagerTest, StartUpPreparesTheAdPackagesOnce) {
    EXPECT_TRUE(ads->Initialized());
    EXPECT_EQ(vx::AdMediation::Preloads(), 1);
    ASSERT_TRUE(AdManager::rewardVideoAd);
    ASSERT_TRUE(AdManager::intersititialAd);
    EXPECT_EQ(AdManager::rewardVideoAd->Request().placementId, ads->m_rewardedPlacementId);
    EXPECT_EQ(AdManager::rewardVideoAd->Request().userId, "");
    EXPECT_TRUE(vx::SdkAd::IsValidPlacementId(ads->m_rewardedPlacementId));
    EXPECT_TRUE(vx::SdkAd::IsValidPlacementId(ads->m_interstitialPlacementId));
    EXPECT_EQ(log.Count("OnRewardVideoADLoad"), 1);
    EXPECT_EQ(log.Count("插屏OnIntersititialAdLoad"), 1);

    // A closed ad loads again; the interstitial is given up after an error.
    AdManager::rewardVideoAd->Listener()->OnAdClose();
    // The first load was made at start-up, the second follows the close.
    EXPECT_EQ(AdManager::rewardVideoAd->LoadCount(), 2);
    AdManager::intersititialAd->Listener()->OnError("no fill");
    EXPECT_FALSE(AdManager::intersititialAd);
    EXPECT_EQ(log.Count("插屏OnErrorno fill"), 1);

    // A second manager removes itself without preparing anything.
    vx::GameObject::Create("AdManager2")->AddComponent<AdManager>();
    engine.RunFrames(1);
    EXPECT_EQ(vx::AdMediation::Preloads(), 1);
    // The first manager stays the instance after the second one's frame.
    EXPECT_EQ(AdManager::Instance(), ads);
}

TEST_F(AdManagerTest, AWatchedVideoPaysTwoSecondsAfterTheHostConfirms) {
    Counter::pendingFrames = 0;
    Ask();
    EXPECT_EQ(log.Count("看视频获得奖励========================"), 1);
    EXPECT_TRUE(host->VideoShowing());
    EXPECT_TRUE(AdManager::RewardPending());
    // One second of video and two of waiting make the reward due at about 3 s: nothing is paid at
    // 2.9 s, and it is paid by 3.2 s.
    StepSeconds(2.9f);  // the 1 s video and most of the wait after it
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(AdManager::RewardPending());
    StepSeconds(0.3f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 0);
    EXPECT_FALSE(AdManager::RewardPending());
    // Three seconds at 60 frames each are about 180 frames, so more than 150 shows that the reward
    // stayed pending through the wait and not just during the video.
    EXPECT_GT(Counter::pendingFrames, 150);
    // Five more seconds show that the reward is not paid a second time.
    StepSeconds(5);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdManagerTest, AVideoClosedEarlyOrFailingRunsTheFailureActionOnly) {
    Ask();
    StepSeconds(0.5f);
    // Closes at 0.5 s of a video that lasts 1 s, so it does not count as watched.
    host->CloseVideo();  // the player's early close
    StepSeconds(0.1f);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(AdManager::RewardPending());
    // Much longer than the two-second wait, so a reward still on its way would have shown up by
    // now.
    StepSeconds(5);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(failed, 1);

    // The next video may still pay.
    Ask();
    StepSeconds(3.5f);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(failed, 1);

    // Makes the host fail the video; the count of paid videos must stay at the one from before.
    vx::HostSettings::VideoFail = true;
    Ask();
    StepSeconds(0.1f);
    EXPECT_EQ(failed, 2);
    EXPECT_FALSE(host->VideoShowing());
    StepSeconds(5);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdManagerTest, WithoutABridgeAVideoFailsAtOnce) {
    vx::GameObject::Destroy(&AdsManagerInfo::Instance()->gameObject());
    // Lets a frame pass so that the bridge is really gone, which the next line confirms before a
    // video is asked for.
    engine.RunFrames(1);
    ASSERT_EQ(AdsManagerInfo::Instance(), nullptr);
    Ask();
    // No frame has run since the request: the failure is reported within the call.
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(AdManager::RewardPending());
}

TEST_F(AdManagerTest, ReviewIsAskedOnceAfterTheThirdRoundOnceTheGalaxyIsKnown) {
    // The request needs both conditions, so each is tried without the other: round 3 with no
    // galaxy visit, then a visit at round 2.
    MetaData::GameRound = 3;
    ads->OnLand();  // the galaxy has not been visited
    EXPECT_FALSE(Save::GetBool(SaveKeys::HasReviewBeenAsked, false));
    Save::SetBool(SaveKeys::HasVisitedGalaxy, true);
    MetaData::GameRound = 2;
    ads->OnLand();
    EXPECT_FALSE(Save::GetBool(SaveKeys::HasReviewBeenAsked, false));
    MetaData::GameRound = 3;
    ads->OnLand();
    // A second landing in the same round must not ask again; the log count below stays at 1.
    ads->OnLand();
    EXPECT_TRUE(Save::GetBool(SaveKeys::HasReviewBeenAsked, false));
    EXPECT_EQ(log.Count("Requesting review..."), 1);
    // The round counter is static and would carry over into later tests.
    MetaData::GameRound = 0;
}

// The round tells the ads of its launches and landings through its events, which the manager
// follows from its creation on, disabled too.
TEST_F(AdManagerTest, TheRoundsLaunchesAndLandingsReachTheAdsEvenWhileDisabled) {
    Save::SetBool(SaveKeys::HasVisitedGalaxy, true);
    MetaData::GameRound = 0;
    ads->SetEnabled(false);
    for (int round = 1; round <= 3; ++round) {
        // The launch raises the round and the landing then looks at it, so in the third pass the
        // counter already reads 3 when the landing asks for the review.
        GameCugtas::OnRoundLaunched.Invoke();
        EXPECT_EQ(MetaData::GameRound, round);
        GameCugtas::OnLandingStored.Invoke();
        EXPECT_EQ(Save::GetBool(SaveKeys::HasReviewBeenAsked, false), round == 3) << round;
    }
    MetaData::GameRound = 0;
}

TEST_F(AdManagerTest, TheBackKeyReachesTheMediationPackage) {
    vx::Input::InjectKeyDown("Escape");
    // The key is held for a whole frame before it is released, so the manager gets to see the
    // press; press and release together count as one.
    engine.RunFrames(1);
    vx::Input::InjectKeyUp("Escape");
    engine.RunFrames(1);
    EXPECT_EQ(vx::AdMediation::BackPresses(), 1);
}

TEST_F(AdManagerTest, ThePromotionInterstitialPausesTheGame) {
    // Called directly, as no interstitial is loaded in this test; time stands still from loaded
    // until closed.
    ads->OnTolvikInterstitialLoaded();
    EXPECT_EQ(vx::Time::TimeScale(), 0.0f);
    ads->OnTolvikInterstitialClosed();
    EXPECT_EQ(vx::Time::TimeScale(), 1.0f);
}

}  // namespace
}  // namespace servicestest
