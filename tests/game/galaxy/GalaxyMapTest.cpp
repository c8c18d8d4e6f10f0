#include <algorithm>
#include <cstdio>
#include <set>

#include "engine/platform/TrueRandom.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAutomation.h"
#include "game/economy/Economy.h"
#include "game/economy/Inventions.h"
#include "game/economy/Ranks.h"
#include "game/flight/CameraBounds.h"
#include "game/ui/GalaxyButtons.h"
#include "game/galaxy/GalaxyRings.h"
#include "game/galaxy/PinchZoom.h"
#include "game/galaxy/SolarSystemNames.h"
#include "game/solarsystem/SolarSystemThemes.h"
#include "game/services/AchievementIDs.h"
#include "game/services/LocalSocialService.h"
#include "game/ui/Popup_SolarSystemFound.h"
#include "game/ui/Popup_SolarSystemWelcome.h"
#include "game/ui/UI_Galaxy.h"
#include "game/ui/UI_GalaxyIndicators.h"
#include "tests/game/galaxy/GalaxySceneFixture.h"
#include "tests/game/support/CraftedState.h"

namespace galaxytest {
namespace {

using Record = GameSave::SolarSystemData;

void Tap(vx::Engine& engine, const std::string& control) {
    auto p = vx::UiAutomation::FindControl(control);
    ASSERT_TRUE(p.has_value()) << control;
    vx::Input::InjectPointerDown(*p);
    engine.Frame(1 / 60.f);
    vx::Input::InjectPointerUp(*p);
    engine.Frame(1 / 60.f);
}

std::vector<std::string> OpenPopups() {
    std::vector<std::string> out;
    for (Popup::Parent p : {Popup::Parent::SolarSystem, Popup::Parent::Galaxy, Popup::Parent::Generic})
        if (PopupManager* m = PopupManager::Of(p))
            for (Popup* popup : m->Stack()) out.emplace_back(Popup::TypeName(popup->m_type));
    return out;
}

TEST_F(GalaxyScene, FiftyStarsNumberedByTheirPlaceAndNamedAlikeOnEveryDevice) {
    Discover({7});
    Load();
    const auto& stars = Manager()->Stars();
    ASSERT_EQ(stars.size(), 50u);
    std::set<int> ids;
    std::vector<std::string> names;
    int f = 0;
    for (std::size_t i = 0; i < stars.size(); ++i) {
        GalaxySolarSystemStar* s = stars[i].Get();
        ids.insert(s->Seed);
        names.push_back(s->SolarSystem.Name);
        if (s->Seed == Constants::FirstSeed) {
            f = 1;
            EXPECT_EQ(s->gameObject().Name(), "GalaxyStar_Start_Seed");
            continue;
        }
        EXPECT_EQ(s->Seed, int(i) - f + 2);  // the map's x order numbers them, without a gap
        EXPECT_EQ(s->gameObject().Name(), "GalaxyStar_Seed" + std::to_string(s->Seed));
        EXPECT_FALSE(s->SolarSystem.Name.empty());
    }
    EXPECT_EQ(ids.size(), 50u);
    EXPECT_EQ(*ids.begin(), 2);
    EXPECT_EQ(*std::prev(ids.end(), 2), 50);  // no other star comes near the home star's 993
    EXPECT_EQ(Star(7)->SolarSystem.Name, "Colony 7");  // a discovered system keeps its name
    EXPECT_EQ(GameSave::GetSolarSystemData(993).Name, "Sun");
    EXPECT_EQ(Count("Duplicate Seed used on Solar System: GalaxyStar_Seed7"), 0);

    // Another device, another store: the same names for the undiscovered stars.
    vx::SetPrefs(vx::PrefStore::InMemory());
    Save::SetBool("HasVisitedGalaxy", true);
    Load();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (Manager()->Stars()[i]->Seed != 7) {
            EXPECT_EQ(Manager()->Stars()[i]->SolarSystem.Name, names[i]) << i;
        }
    }
}

// A colony's label: its name, people, year and discovery number, or its invention; the number
// drops onto the star and the details hide once the camera is pulled up past 11.
TEST_F(GalaxyScene, LabelsShowTheColonyAndMakeRoomWhenZoomedOut) {
    Discover({5, 6});  // system 6 is the third discovery
    Load();
    UI_SolarSystemIndicator* home = nullptr;
    UI_SolarSystemIndicator* third = nullptr;
    UI_SolarSystemIndicator* unknown = nullptr;
    for (const auto& i : UI_Galaxy::Instance()->Indicators()) {
        if (i->Star()->Seed == 993) home = i.Get();
        if (i->Star()->Seed == 6) third = i.Get();
        if (i->Star()->Seed == 20) unknown = i.Get();
    }
    ASSERT_TRUE(home && third && unknown);
    EXPECT_EQ(home->m_inventionYearText->GetText(), "成立 2022");
    EXPECT_EQ(third->m_indexText->GetText(), "3");
    EXPECT_EQ(third->m_inventionText->GetText(), std::string(Inventions::Get(3)));
    EXPECT_EQ(third->m_planetNameText->GetText(), "Colony 6");
    EXPECT_FALSE(unknown->Shown());
    EXPECT_EQ(third->gameObject().Name(), "Indicator_6");

    GalaxyCamera::Instance()->m_targetTransform = nullptr;
    GalaxyCamera::Instance()->transform().SetPosition({0, 12, 0});
    PinchZoom::OnZoom();
    EXPECT_FLOAT_EQ(third->m_indexParent->transform().LocalPosition().y, -66.5f);
    EXPECT_FALSE(third->m_hideOnZoomOut->ActiveSelf());
    GalaxyCamera::Instance()->transform().SetPosition({0, 9, 0});
    PinchZoom::OnZoom();
    EXPECT_FLOAT_EQ(third->m_indexParent->transform().LocalPosition().y, 144.2f);
    EXPECT_TRUE(third->m_hideOnZoomOut->ActiveSelf());
}

// The name table as the stream picks from it: draw k gives entry k mod 299, upper-cased.
TEST(SolarSystemNamesTest, ADrawPicksItsEntryOfTheTable) {
    const std::pair<std::uint32_t, const char*> cases[] = {
        {0, "涡流"}, {1, "旅行者 1"}, {164, "祝融星"}, {165, "迈亚"}, {281, "祝融星"},
        {282, "迈亚"}, {289, "狼 359"}, {298, "祝融星"}, {299, "涡流"}, {299 + 289, "狼 359"}};
    for (auto [draw, name] : cases)
        EXPECT_EQ(SolarSystemNames::GetRandomName(testsupport::StateWithNextDraw(draw)), name) << draw;
}

// The numbering rule on a small set: stars left of home count from 2, the count runs on past it.
TEST_F(GalaxyScene, TheHomeStarLeavesNoGapInTheNumbers) {
    for (int home : {0, 5}) {
        engine.Scenes().Register("Row", [home] {
            auto* m = vx::GameObject::Create("Manager")->AddComponent<GalaxySolarSystemManager>();
            for (int i = 0; i < 7; ++i) {
                vx::GameObject* go = vx::GameObject::Create("Star");
                go->transform().SetPosition({float(i), 0, 0});
                auto* s = go->AddComponent<GalaxySolarSystemStar>();
                if (i == home) m->m_startSolarSystem = s;
            }
        });
        engine.Scenes().LoadSceneNow("Row");
        engine.Frame(kFrame);
        std::vector<int> seeds;
        for (const auto& s : Manager()->Stars()) seeds.push_back(s->Seed);
        const std::vector<int> expected = home == 0 ? std::vector<int>{993, 2, 3, 4, 5, 6, 7}
                                                    : std::vector<int>{2, 3, 4, 5, 6, 993, 7};
        EXPECT_EQ(seeds, expected) << "home at " << home;
    }
}

TEST_F(GalaxyScene, TheShipNeedsOneRankMorePerDiscoveryAndCoinsAfterTheFirstTrip) {
    struct Case {
        int discovered, rank;
        float coins;
        bool paidEarlier, available;
    } cases[] = {
        {1, 1, 1e6f, false, false}, {1, 2, 0, false, true},   {2, 2, 1e6f, false, false},
        {2, 3, 0, false, false},    {2, 3, 1e6f, false, true}, {3, 4, 10, false, false},
        {3, 4, 10, true, true},  // a trip paid for and cut short by a quit is not paid again
    };
    for (const Case& c : cases) {
        GameSave::SaveDiscoveredSolarSystemCount(c.discovered);
        GameSave::SaveCoinCount(c.coins);
        GameSave::SetGalaxyShipLaunchPaid(c.paidEarlier);
        ResourceManager::m_floatCointCount = c.coins;
        Ranks::CurrentRank.Index = c.rank;
        EXPECT_EQ(GalaxySolarSystemManager::IsGalaxyShipAvailable(), c.available)
            << c.discovered << " discovered, rank " << c.rank << ", " << c.coins << " coins";
    }
}

TEST_F(GalaxyScene, FromEveryStarTheShipReachesANewSystemWithinAMinute) {
    vx::TrueRandom::Seed(12345);
    float longest = 0;
    for (int k = 0; k < 50; ++k) {
        vx::SetPrefs(vx::PrefStore::InMemory());
        Save::SetBool("HasVisitedGalaxy", true);
        Constants::SaveDefaults();
        GalaxySolarSystemManager::NewSolarSystemDiscovered = false;
        Load();
        const int from = Manager()->Stars()[std::size_t(k)]->Seed;
        if (from != Constants::FirstSeed) {
            Discover({from});
            GameSave::SaveCurrentSolarSystemIndex(from);
            Load();
        }
        ASSERT_EQ(GalaxySolarSystemManager::CurrentSolarSystem->Seed, from);
        Manager()->LaunchGalaxySpaceship();
        GalaxySpaceship* ship = Manager()->m_galaxySpaceship.Get();
        const float t = RunUntil([] { return GalaxySolarSystemManager::NewSolarSystemDiscovered; }, 62);
        ASSERT_GE(t, 0) << "from star " << from;
        EXPECT_LT(ship->FlightSeconds(), GalaxySpaceship::kSteerAfterSeconds) << "from star " << from;
        longest = std::max(longest, ship->FlightSeconds());
        const int reached = GalaxySolarSystemManager::CurrentSolarSystem->Seed;
        EXPECT_NE(reached, from);
        EXPECT_EQ(GameSave::GetSolarSystemData(reached).DiscoveredSeqIndex,
                  from == Constants::FirstSeed ? 2 : 3);
    }
    std::printf("longest galaxy-ship flight: %.1f s\n", longest);
}

TEST_F(GalaxyScene, AShipThatMissesIsSteeredToTheNearestNewSystemAfterAMinute) {
    vx::TrueRandom::Seed(7);
    Load();
    GalaxySpaceship* ship = Manager()->m_galaxySpaceship.Get();
    ship->m_gravityForce = 0;  // no pull: the ship coasts away on its launch push
    Manager()->LaunchGalaxySpaceship();
    Run(1.2f);
    EXPECT_LT(RunUntil([] { return GalaxySolarSystemManager::NewSolarSystemDiscovered; }, 58), 0);
    EXPECT_TRUE(ship->Flying());
    const float t = RunUntil([] { return GalaxySolarSystemManager::NewSolarSystemDiscovered; }, 30);
    ASSERT_GE(t, 0);
    EXPECT_GE(ship->FlightSeconds(), GalaxySpaceship::kSteerAfterSeconds);
    EXPECT_EQ(GameSave::GetDiscoveredSolarSystemCount(), 2);
}

TEST_F(GalaxyScene, ALandingFoundsTheSystemAndTheClaimTakesTheGameThereWithItsTypedName) {
    vx::TrueRandom::Seed(99);
    SetPopulation(30);  // rank 2: the first trip
    Load();
    ASSERT_TRUE(GalaxySolarSystemManager::IsGalaxyShipAvailable());
    Tap(engine, "launch-ship");
    EXPECT_TRUE(Manager()->GalaxyShipFlying);
    EXPECT_EQ(ResourceManager::CoinCount(), 0);  // nothing paid, nothing owed
    ASSERT_FALSE(UI_Galaxy::Instance()->Indicators().empty());
    for (const auto& i : UI_Galaxy::Instance()->Indicators())  // the labels go with the ship
        EXPECT_FALSE(i->gameObject().ActiveSelf());
    ASSERT_GE(RunUntil([] { return GalaxySolarSystemManager::NewSolarSystemDiscovered; }, 65), 0);
    const int id = GalaxySolarSystemManager::CurrentSolarSystem->Seed;
    const Record r = GameSave::GetSolarSystemData(id);
    EXPECT_EQ(r.Status, Record::Discovered);
    EXPECT_EQ(r.DiscoveredSeqIndex, 2);
    EXPECT_EQ(r.FoundingYear, GameSave::GetYear());
    EXPECT_EQ(GameSave::GetDiscoveredSolarSystemCount(), 2);
    EXPECT_EQ(GameSave::GetCurrentSolarSystemIndex(), id);

    Run(1.5f);
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"SolarSystemFound"});
    auto* found = UI_Galaxy::Instance()->PopupSolarSystem();
    vx::InputField* field = found->m_nameInputField.Get();
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(field->GetText(), r.Name);

    // The back key leaves nothing and closes nothing here.
    vx::Input::InjectKey("Escape");
    Run(1);
    EXPECT_EQ(Scene(), "Galaxy");
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"SolarSystemFound"});

    // Blank is empty: the proposal comes back. A long name keeps its first 24 characters.
    field->Focus();
    Run(0.1f);
    field->SetText("   ");
    field->Unfocus();
    Run(0.1f);
    EXPECT_EQ(field->GetText(), r.Name);
    field->Focus();
    Run(0.1f);
    field->SetText("");
    vx::Input::InjectText("新星ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    Run(0.1f);
    EXPECT_EQ(field->GetText(), "新星ABCDEFGHIJKLMNOPQRSTUV");

    Tap(engine, "claim");
    Run(1);
    EXPECT_EQ(Scene(), "SolarSystem");
    EXPECT_EQ(Constants::CurrentSeed, id);
    EXPECT_EQ(GameSave::GetSolarSystemData(id).Name, "新星ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(SolarSystemThemes::GetCurrentTheme()->Index, 1);  // the second discovery's sky
    EXPECT_EQ(OpenPopups(), std::vector<std::string>{"SolarSystemWelcome"});
    EXPECT_FALSE(GalaxySolarSystemManager::NewSolarSystemDiscovered);
    auto* welcome = vx::GameObject::FindObjectOfType<Popup_SolarSystemWelcome>();
    ASSERT_NE(welcome, nullptr);
    EXPECT_EQ(welcome->m_nameText->GetText(), "新星ABCDEFGHIJKLMNOPQRSTUV");
    EXPECT_EQ(welcome->m_yearText->GetText(), std::to_string(r.FoundingYear) + "年 ");
    EXPECT_EQ(welcome->m_inventionText->GetText(), std::string(Inventions::Get(2)) + " 发明!");
}

TEST_F(GalaxyScene, TapsSelectAKnownStarHintAtANewOneAndDoNothingWhileTheShipFlies) {
    Discover({12});
    Load();
    // Rest the camera between the two stars, so both are on screen.
    GalaxyCamera::Instance()->WorldLocation =
        (Star(12)->transform().Position() + Star(13)->transform().Position()) * 0.5f;
    Manager()->m_galaxyRings->StopRotation();
    Run(3);
    GalaxySolarSystemStar* unknown = Star(13);
    TapWorld(unknown->transform().Position());
    auto* hint = UI_Galaxy::Instance()->m_undiscoveredIndicator.Get();
    EXPECT_TRUE(hint->Showing());
    EXPECT_EQ(hint->Target(), &unknown->gameObject());
    EXPECT_EQ(Scene(), "Galaxy");

    // While the ship flies the map ignores taps on stars.
    GameSave::SaveCurrentSolarSystemIndex(993);
    Manager()->GalaxyShipFlying = true;
    TapWorld(Star(12)->transform().Position());
    Run(1);
    EXPECT_EQ(Scene(), "Galaxy");
    Manager()->GalaxyShipFlying = false;

    const float angle = Manager()->m_galaxyRings->Angle();
    TapWorld(Star(12)->transform().Position());
    Run(1);
    EXPECT_EQ(Scene(), "SolarSystem");
    EXPECT_EQ(Constants::CurrentSeed, 12);
    EXPECT_EQ(GameSave::GetCurrentSolarSystemIndex(), 12);
    // The map comes back at the angle it was left at.
    EXPECT_NEAR(Save::GetFloat("GalaxyRingRotationOffset", -1), angle, 0.5f);
    Load();
    EXPECT_NEAR(Manager()->m_galaxyRings->Angle(), angle, 1.5f);
    EXPECT_EQ(GalaxySolarSystemManager::CurrentSolarSystem->Seed, 12);
}

TEST_F(GalaxyScene, ABrokenSaveStartsClampedAndLosesNothingElse) {
    Discover({4, 9});
    vx::Prefs().SetInt("SolarSystemSelected", 12345);
    vx::Prefs().SetInt("SolarSystem9DiscoveredSeqIndex", 9999);
    Load();
    EXPECT_EQ(GalaxySolarSystemManager::CurrentSolarSystem->Seed, 993);
    EXPECT_EQ(Count("Didn't find saved Solar System (SEED: 12345), returning default."), 1);
    EXPECT_EQ(Star(9)->SolarSystem.DiscoveredSeqIndex, 50);
    EXPECT_EQ(Star(4)->SolarSystem.Name, "Colony 4");

    for (int stored : {70, -3}) {
        vx::Prefs().SetInt("DiscoveredSolarSystems", stored);
        Load();
        EXPECT_EQ(GalaxySolarSystemManager::DiscoveredSolarSystems, stored > 0 ? 50 : 1);
        EXPECT_EQ(GalaxySolarSystemManager::DiscoveredAllSolarSystems(), stored > 0);
        auto* launch = vx::GameObject::FindObjectOfType<ButtonLaunchGalaxyShip>(true);
        ASSERT_NE(launch, nullptr);
        EXPECT_EQ(launch->gameObject().ActiveSelf(), stored < 0);  // all found: no launch button
        EXPECT_EQ(Star(9)->SolarSystem.Status, Record::Discovered);
    }
}

TEST_F(GalaxyScene, TheLaunchButtonNamesTheRankItNeedsAndRefusesWithoutCoins) {
    Load();  // rank 1, nothing discovered: the ship needs rank 2
    auto* launch = vx::GameObject::FindObjectOfType<ButtonLaunchGalaxyShip>();
    EXPECT_FALSE(launch->Available());
    EXPECT_EQ(launch->m_levelReqText->GetText(), "关卡 2");
    EXPECT_FALSE(launch->m_priceContent->ActiveSelf());

    Discover({3, 4});  // three known: rank 4 and the launch cost
    SetPopulation(1000000);
    GameSave::SaveCoinCount(10);
    Load();
    launch = vx::GameObject::FindObjectOfType<ButtonLaunchGalaxyShip>();
    ASSERT_GE(Ranks::CurrentRank.Index, 4);
    EXPECT_FALSE(launch->Available());
    EXPECT_TRUE(launch->m_priceContent->ActiveSelf());
    EXPECT_EQ(launch->m_priceText->color, launch->m_notAvailableColor);
    int notices = 0;
    vx::Subscription sub(ResourceManager::OnNotEnoughCoins, [&] { ++notices; });
    // A dimmed control is not offered to scripts; press it where it is drawn.
    const glm::vec2 at = vx::Canvas::CanvasToScreen(
        launch->GetComponent<vx::RectTransform>()->Placement().CanvasBounds().Center());
    vx::Input::InjectPointerDown(at);
    Run(0.1f);
    vx::Input::InjectPointerUp(at);
    Run(0.1f);
    EXPECT_EQ(notices, 1);
    EXPECT_FALSE(Manager()->GalaxyShipFlying);
}

// The secret name counts in any letter case, but only exactly as it is spelt.
TEST_F(GalaxyScene, HeartOfGoldClaimedInAnyCaseReportsItsAchievementOnce) {
    LocalSocialService::UseMemory();
    Load();
    auto* popup = UI_Galaxy::Instance()->PopupSolarSystem();
    popup->Initialize(GameSave::GetSolarSystemData(993));
    int gold = 0;
    vx::Subscription sub(LocalSocialService::OnUnlocked, [&](AchievementIDs::ID id) {
        gold += id == AchievementIDs::ID::Gold ? 1 : 0;
    });
    for (const char* name : {"HEART OF GOLD ", "HEART  OF GOLD", "heart of Gold"}) {
        popup->m_nameInputField->SetText(name);
        popup->Claim();
    }
    EXPECT_EQ(gold, 1);
}

// The camera rests on a map point, follows drags at 30 % per axis beyond the bounds, snaps back
// once the finger lifts, glides at most 10 map units times its multiplier, and zooms within limits.
TEST_F(GalaxyScene, TheCameraResistsBeyondItsBoundsGlidesAndZoomsWithinLimits) {
    Load();
    GalaxyCamera* cam = GalaxyCamera::Instance();
    // A finger dragged to the right through the input path pulls the map along: the point the
    // camera rests on moves left, and glides on a little after the release.
    // Meanwhile the home star's label takes no taps, and takes them again after the release.
    const auto labelTakesTaps = [] {
        for (const auto& i : UI_Galaxy::Instance()->Indicators())
            if (i && i->Shown() && i->m_inputArea) return i->m_inputArea->raycastTarget;
        ADD_FAILURE() << "no label shown";
        return false;
    };
    const glm::vec3 before = cam->WorldLocation;
    vx::Input::InjectPointerDown({200, 400});
    Run(0.05f);
    for (int x = 200; x <= 400; x += 20) {
        vx::Input::InjectPointerMove({float(x), 400});
        engine.Frame(kFrame);
    }
    EXPECT_FALSE(labelTakesTaps());
    vx::Input::InjectPointerUp({400, 400});
    engine.Frame(kFrame);
    EXPECT_TRUE(labelTakesTaps());
    const float released = cam->WorldLocation.x;
    EXPECT_LT(released, before.x - 1.0f);
    Run(0.3f);
    EXPECT_LT(cam->WorldLocation.x, released);

    CameraBounds* bounds = cam->m_bounds.Get();
    const glm::vec2 h = bounds->HorizontalMinMax();
    cam->WorldLocation = {h.y + 2, 0, 0};
    cam->OnWorldDrag({1, 0, 1}, {0, 0, 0});
    EXPECT_NEAR(cam->WorldLocation.x, h.y + 2 + 0.3f, 1e-4f);
    EXPECT_NEAR(cam->WorldLocation.z, 1.0f, 1e-4f);
    cam->LimitPosition();
    EXPECT_NEAR(cam->WorldLocation.x, h.y, 1e-4f);

    cam->m_releaseDirection = {1, 0, 0};
    cam->m_releaseSpeed = 50;
    cam->WorldLocation = glm::vec3(0);
    cam->SmoothOut(0.1f);
    EXPECT_NEAR(cam->WorldLocation.x, 10 * cam->m_releaseSpeedMultiplier * 0.1f, 1e-3f);
    EXPECT_NEAR(cam->m_releaseSpeed, 9.0f, 1e-4f);

    cam->m_offset = cam->m_prevOffset = {0, 16.95f, -8};
    cam->Zoom({0, 0.15f, 0});
    EXPECT_FLOAT_EQ(cam->m_offset.y, 16.95f);
    cam->m_offset = cam->m_prevOffset = {0, 7.05f, -8};
    cam->Zoom({0, -0.15f, 0});
    EXPECT_FLOAT_EQ(cam->m_offset.y, 7.05f);
    cam->Zoom({0, 1, 0});
    EXPECT_FLOAT_EQ(cam->m_offset.y, 8.05f);

    // The wheel plays a two-finger pinch: a notch away from the user zooms in, toward the map.
    cam->m_offset = cam->m_prevOffset = {0, 12, -8};
    vx::Input::InjectWheel(2);
    Run(0.5f);
    EXPECT_LT(cam->m_offset.y, 12.0f);
    EXPECT_GE(cam->m_offset.y, cam->m_zoomMinMaxY.x);
}

}  // namespace
}  // namespace galaxytest
