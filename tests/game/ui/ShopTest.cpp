// The shop of the solar-system screen: astronauts by tap and by hold, pods with their build, and
// the not-enough-coins feedback, driven through the real pointer.

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/ui/ButtonAstronaut.h"
#include "game/ui/ButtonPod.h"
#include "game/widgets/BetterButton.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"
#include "tests/game/ui/ScreenSceneFixture.h"

namespace screentest {
namespace {

std::string TextOf(const char* name) {
    vx::GameObject* go = vx::Canvas::FindByName(name);
    vx::Text* t = go ? go->GetComponent<vx::Text>() : nullptr;
    return t ? t->GetText() : "<none>";
}

BetterButton* ButtonNamed(const char* name) {
    vx::GameObject* go = vx::Canvas::FindByName(name);
    return go ? go->GetComponent<BetterButton>() : nullptr;
}

struct ShopTest : ScreenScene {
    int notEnough = 0;
    vx::Subscription sub{ResourceManager::OnNotEnoughCoins, [this] { ++notEnough; }};
};

TEST_F(ShopTest, ATapBuysOneAstronautAtThePriceShownBeforeIt) {
    Build({.coins = 5, .aboard = 5});
    EXPECT_EQ(TextOf("AstronautCostText"), "5");
    EXPECT_TRUE(ButtonNamed("astronaut")->Interactable());

    Tap("astronaut");
    EXPECT_EQ(AstronautManager::AstronautsInShip, 6);
    EXPECT_FLOAT_EQ(ResourceManager::CoinCount(), 0);
    EXPECT_EQ(TextOf("AstronautsAboardText"), "在船上: 6");
    EXPECT_EQ(TextOf("AstronautCostText"), "6");
    EXPECT_FALSE(ButtonNamed("astronaut")->Interactable());
    // The aboard count is stored with the solar system, so it survives the scene.
    EXPECT_EQ(GameSave::GetSolarSystemData(Constants::FirstSeed).AstronautsInShip, 6);
    EXPECT_EQ(notEnough, 0);

    // A tap on the dimmed button buys nothing and says why.
    vx::UiAutomation::TapScreen(Where("astronaut"));
    Step(3);
    EXPECT_EQ(AstronautManager::AstronautsInShip, 6);
    EXPECT_EQ(notEnough, 1);
    vx::GameObject* notice = vx::GameObject::Find("NotEnoughCoins");
    ASSERT_NE(notice, nullptr);  // Find sees only active objects: the toast is up
}

TEST_F(ShopTest, HoldingKeepsBuyingOnTheHoldRhythmUntilTheCoinsRunShort) {
    // On the home system an astronaut costs as many coins as are aboard: 100 coins buy seven
    // (10 + 11 + … + 16 = 91), then the 17-coin one is out of reach.
    Build({.coins = 100, .aboard = 10});
    std::vector<float> buys;
    int last = AstronautManager::AstronautsInShip;
    const float pressAt = now;
    vx::Input::InjectPointerDown(Where("astronaut"));
    for (int i = 0; i < 90; ++i) {
        Step();
        if (AstronautManager::AstronautsInShip != last) {
            last = AstronautManager::AstronautsInShip;
            buys.push_back(now - pressAt);
        }
    }
    Release();
    ASSERT_EQ(buys.size(), 7u);
    // One at the press, the second 0.215 s later, then every 0.065 s.
    EXPECT_NEAR(buys[1] - buys[0], 0.215f, kFrame);
    EXPECT_NEAR(buys[2] - buys[1], 0.065f, kFrame);
    EXPECT_NEAR(buys[3] - buys[2], 0.065f, kFrame);
    // It stopped when the next astronaut became unaffordable, never going below zero.
    EXPECT_FLOAT_EQ(ResourceManager::CoinCount(), 9);
    EXPECT_EQ(notEnough, 0);  // a hold that simply ran dry is no refusal
}

TEST_F(ShopTest, AHoldStopsWhenAFlightStarts) {
    Build({.coins = 100000, .aboard = 10});
    vx::Input::InjectPointerDown(Where("astronaut"));
    StepSeconds(0.5f);
    MainInputButton::OnTap();  // ignition (the tap button is under the player's other finger)
    ASSERT_TRUE(OperateManager::FlightOnGoing());
    const int atLaunch = AstronautManager::AstronautsInShip;
    StepSeconds(0.5f);
    EXPECT_LE(AstronautManager::AstronautsInShip, atLaunch + 1);
    Release();
}

TEST_F(ShopTest, APodIsBuiltOverTwoSecondsWithInputAndShopOffAndOnlyOneAtATime) {
    Build({.pods = 9, .coins = 100000});
    const float price = ButtonPod::PodCost();
    Tap("pod");
    UI_Main* main = UI_Ingame::Instance()->m_uiMain.Get();
    EXPECT_FALSE(UserInput::Enabled);
    EXPECT_TRUE(main->IsHidden());
    EXPECT_NEAR(ResourceManager::CoinCount(), std::ceil(100000 - price), 1);
    // A second purchase during the build is refused.
    auto* pod = vx::GameObject::FindObjectOfType<ButtonPod>();
    pod->BuyPod();
    EXPECT_NEAR(ResourceManager::CoinCount(), std::ceil(100000 - price), 1);
    StepSeconds(1.05f);
    EXPECT_EQ(OperateManager::MaxPods, 10);
    EXPECT_FALSE(UserInput::Enabled);
    StepSeconds(1.0f);
    EXPECT_TRUE(UserInput::Enabled);
    EXPECT_FALSE(main->IsHidden());
    // Ten pods make the rocket complete: the pod button is gone for good.
    EXPECT_EQ(vx::Canvas::FindByName("pod"), nullptr);
    EXPECT_EQ(GameSave::GetSolarSystemData(Constants::FirstSeed).PodCount, 10);
}

TEST_F(ShopTest, ACompleteRocketShowsNoPodButton) {
    Build({.pods = 10});
    EXPECT_EQ(vx::Canvas::FindByName("pod"), nullptr);
}

TEST_F(ShopTest, TheCoinsPerHourFollowTheIncomeWheneverItChanges) {
    Build({.world = false, .income = true, .population = 1000});  // 6 coins a second
    EXPECT_EQ(TextOf("IncomePerHourText"), "21.6K/H");
    IncomeManager::EnableDoubleIncome();
    EXPECT_EQ(TextOf("IncomePerHourText"), "43.2K/H");
    IncomeManager::DoubleIncomeSecondsLeft = 0.1f;  // about to run out
    StepSeconds(0.2f);
    EXPECT_EQ(TextOf("IncomePerHourText"), "21.6K/H");
    // A landing stores a bigger colony and recomputes the income.
    GameSave::SavePlanetPopulation(0, 500);
    auto home = GameSave::GetSolarSystemData(Constants::FirstSeed);
    home.Population = 500;
    GameSave::SaveSolarSystemData(Constants::FirstSeed, home);
    IncomeManager::UpdateIncome();
    EXPECT_EQ(TextOf("IncomePerHourText"), "10.8K/H");
}

TEST_F(ShopTest, TwoRefusalsInARowRestartTheNoticeInsteadOfQueueing) {
    Build();
    vx::GameObject* noticeObj = nullptr;
    ResourceManager::HasEnoughCoins(1000, true);
    Step();
    noticeObj = vx::GameObject::Find("NotEnoughCoins");
    ASSERT_NE(noticeObj, nullptr);
    auto* animator = noticeObj->GetComponent<vx::AnimationPlayer>();
    StepSeconds(0.5f);
    const float before = animator->PlayingTime();
    ResourceManager::HasEnoughCoins(1000, true);
    Step();
    EXPECT_LT(animator->PlayingTime(), before);
    EXPECT_EQ(notEnough, 2);
    StepSeconds(2.0f);
    EXPECT_EQ(vx::GameObject::Find("NotEnoughCoins"), nullptr);  // hidden once it has played
}

}  // namespace
}  // namespace screentest
