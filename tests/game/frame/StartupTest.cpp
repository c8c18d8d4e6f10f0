/*
 * Runs whole app launches and checks what they leave in the store and in static state. A Launch
 * registers the scenes, loads the first one and steps a few frames; several in one test stand for
 * the app being started again, because the store made in SetUp lives on between them. Fixing the
 * clock makes the time between launches exact. Later tests move between the scenes of a running
 * app and spend from its wallet.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/PrefStore.h"
#include "game/economy/TimeManager.h"
#include "game/frame/GameSave.h"
#include "game/startup/Initializer.h"
#include "game/frame/ResourceManager.h"
#include "game/loading/SceneController.h"
#include "game/loading/TranslateScreen.h"
#include "game/frame/Constants.h"
#include "game/scenes/GameScenes.h"

namespace {

// One app launch: a fresh engine on the shared store, started in "Init".
struct Launch {
    // The engine member is constructed before this body runs, although it is declared below. Three
    // frames are enough for the hop from the first scene to the solar system.
    Launch() {
        RegisterGameScenes();
        engine.Scenes().LoadSceneNow(kFirstScene);
        engine.RunFrames(3);
    }
    vx::Engine engine;
};

struct StartupTest : ::testing::Test {
    void SetUp() override {
        vx::SetPrefs(vx::PrefStore::InMemory());
        // The listener captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        logId = vx::Log::AddListener([this](vx::LogLevel, const std::string& line) { log.push_back(line); });
        vx::Log::SetConsole(false);
    }
    void TearDown() override {
        vx::Log::RemoveListener(logId);
        vx::Log::SetConsole(true);
        vx::Clock::SetFixed(std::nullopt);
    }
    int Count(const std::string& line) const { return int(std::count(log.begin(), log.end(), line)); }
    std::vector<std::string> log;
    int logId = 0;
};

TEST_F(StartupTest, FirstLaunchWritesTheHomeRecordAndHopsToTheSolarSystem) {
    vx::Clock::SetFixed(vx::Clock::Now());  // no offline time between the two launches
    {
        // The block ends the first engine before the second launch begins, as closing the app
        // would; the store and the static values stay.
        Launch first;
        EXPECT_EQ(first.engine.Scenes().ActiveSceneName(), "SolarSystem");
        EXPECT_EQ(Constants::CurrentSeed, 993);
        EXPECT_EQ(Initializer::Location, GameLocation::SolarSystem);
        EXPECT_FALSE(Initializer::StartingFresh);  // the solar system's time manager took it
        auto home = GameSave::GetSolarSystemData(993);
        EXPECT_EQ(home.Status, GameSave::SolarSystemData::Discovered);
        EXPECT_EQ(home.DiscoveredSeqIndex, 1);
        EXPECT_TRUE(vx::Prefs().HasKey("SuspendTimeStamp"));
        EXPECT_EQ(vx::Prefs().GetInt("IsFirstLaunch", 1), 0);
    }
    Launch second;
    EXPECT_EQ(Count("First launch initialized."), 1);
    EXPECT_EQ(Count("Seconds since last fresh launch: 0"), 2);
}

TEST_F(StartupTest, OfflineSecondsCountFromTheLastStampAndAnUnreadableStampCountsAsNone) {
    const auto t0 = vx::Clock::Now();
    vx::Clock::SetFixed(t0);
    { Launch first; }
    vx::Clock::SetFixed(t0 + std::chrono::seconds(3600));
    { Launch second; }
    EXPECT_EQ(TimeManager::SecondsSinceSuspend, 3600);

    // The static value still holds 3600 from the launch before, so the third launch must actively
    // set it to 0 when the stamp cannot be parsed.
    vx::Prefs().SetString("SuspendTimeStamp", "not a date");
    Launch third;
    EXPECT_EQ(TimeManager::SecondsSinceSuspend, 0);
}

TEST_F(StartupTest, GalaxyAndBackSetTheSeedAndRestartReloadsTheActiveScene) {
    Launch app;
    SceneController::LoadGalaxy();
    app.engine.RunFrames(2);
    EXPECT_EQ(app.engine.Scenes().ActiveSceneName(), "Galaxy");
    EXPECT_EQ(Constants::CurrentSeed, 1000);
    // The galaxy's seed of 1000 becomes the running one but is not stored as the current system.
    // That leaves 993 in the save for LoadSolarSystem to return to.
    EXPECT_EQ(GameSave::GetCurrentSolarSystemIndex(), 993);
    // The reference turns false once its object is destroyed, which a plain pointer could not
    // show.
    vx::Ref<vx::GameObject> before(vx::GameObject::Find("Initializer"));
    SceneController::Restart();
    app.engine.RunFrames(2);
    EXPECT_EQ(app.engine.Scenes().ActiveSceneName(), "Galaxy");
    EXPECT_FALSE(before);  // a fresh scene, not the old objects
    SceneController::LoadSolarSystem();
    app.engine.RunFrames(2);
    EXPECT_EQ(Constants::CurrentSeed, 993);
}

TEST_F(StartupTest, LoadingScreenStyleSavesTheStampTwice) {
    Launch app;
    int changes = 0;
    auto id = SceneController::OnSceneChangeBegin.Add([&] { ++changes; });
    SceneController::LoadScene("Galaxy", LoadingStyle::LoadingScreen);
    app.engine.RunSeconds(1.0f);
    SceneController::OnSceneChangeBegin.Remove(id);
    // A single load in this style raises the event twice.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(app.engine.Scenes().ActiveSceneName(), "Galaxy");
    EXPECT_EQ(vx::GameObject::Find(TranslateScreen::ResourceName), nullptr);  // gone after the load
}

TEST_F(StartupTest, WalletUsesTheCeilingAndReportsSignedChanges) {
    Launch app;
    GameSave::SaveCoinCount(9.01f);
    // The wallet counts on its own static balance, separate from the saved one, so both are set to
    // the same amount.
    ResourceManager::m_floatCointCount = 9.01f;
    std::vector<float> changes;
    int refused = 0;
    auto a = ResourceManager::OnCoinCountChanged.Add([&](float d) { changes.push_back(d); });
    auto b = ResourceManager::OnNotEnoughCoins.Add([&] { ++refused; });
    // Rounding up makes 9.01 count as 10, so a price of 10 is met. Paying it leaves -0.99, which
    // rounds up to 0.
    EXPECT_EQ(ResourceManager::CoinCount(), 10.0f);
    EXPECT_TRUE(ResourceManager::HasEnoughCoins(10, true));
    ResourceManager::DeductCoins(10);
    EXPECT_NEAR(ResourceManager::m_floatCointCount, -0.99f, 1e-4f);
    EXPECT_EQ(ResourceManager::CoinCount(), 0.0f);
    // The second argument chooses whether a refusal is announced: the answer is the same, but only
    // true raises the event.
    EXPECT_FALSE(ResourceManager::HasEnoughCoins(1, false));
    EXPECT_EQ(refused, 0);
    EXPECT_FALSE(ResourceManager::HasEnoughCoins(1, true));
    EXPECT_EQ(refused, 1);
    ResourceManager::AddCoins(5);
    EXPECT_EQ(changes, (std::vector<float>{-10.0f, 5.0f}));
    ResourceManager::OnCoinCountChanged.Remove(a);
    ResourceManager::OnNotEnoughCoins.Remove(b);
}

}  // namespace
