// The capsule panel of the main screen with the real catalogue: what it lists, a tap that puts a
// capsule on the rocket, the scroll-in, the back key and the badge.

#include <nlohmann/json.hpp>

#include "engine/automation/Snapshot.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "game/content/CapsuleCatalogue.h"
#include "game/flight/LaunchTower.h"
#include "game/flight/SpaceshipCapsuleHead.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/flight/Vesselship.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/ui/ButtonCapsules.h"
#include "game/ui/CapsuleSnapshot.h"
#include "game/ui/UI_CapsuleSelection.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"
#include "tests/game/ui/ScreenSceneFixture.h"

namespace screentest {
namespace {

// Drives the real capsule panel through taps and the back key, and reads the result from the
// automation snapshot or from the live objects. The helpers go through the scene's singletons, so
// Build must run before any of them is used.
struct CapsuleSelectionTest : ScreenScene {
    UI_Main& Main() { return *UI_Ingame::Instance()->m_uiMain; }
    UI_CapsuleSelection& Panel() { return *Main().CapsuleSelection(); }
    // Registers before every read, so callers need no set-up step. The result is a copy that does
    // not follow later changes in the scene.
    nlohmann::json Capsules() {
        RegisterCapsuleSnapshot();
        return vx::Snapshot::TakeGame()["capsules"];
    }
    // The list as (index or -1 for a locked place) in order.
    std::vector<int> Listed() {
        std::vector<int> out;
        // The named copy keeps the JSON alive during the loop; Capsules()["buttons"] in the loop
        // header would refer into a temporary already destroyed before C++23.
        const nlohmann::json capsules = Capsules();
        for (const auto& b : capsules["buttons"])
            out.push_back(b["locked"].get<bool>() ? -1 : b["index"].get<int>());
        return out;
    }
    SpaceshipCapsuleHead* Head() {
        return OperateManager::SpaceshipMaster->Spaceship()->CapsuleHead();
    }
    // The tap itself runs two frames, then 36 more let the panel finish opening.
    void Open() {
        Tap("capsules");
        StepSeconds(0.6f);
    }
};

// Capsule 2 is the exclusive one: it is listed first even when not found, and the counter leaves
// it out on both sides. With 4, 2 and 1 found, the list starts 2, 0, 1, 4 and the counter reads 3,
// for 0, 1 and 4.
TEST_F(CapsuleSelectionTest, ListsTheExclusiveCapsuleFirstThenTheFoundThenThreeLockedPlaces) {
    const int count = CapsuleCatalogue::Count();
    struct Case {
        const char* why;
        std::vector<int> found;
        std::vector<int> listed;
        std::string counter;
    };
    std::vector<int> everything;
    for (int i = 0; i < count; ++i) everything.push_back(i);
    // Capsule 2 moves to the front and the rest keep ascending order; with nothing left to find,
    // no locked places follow.
    std::vector<int> allListed = {2, 0, 1};
    for (int i = 3; i < count; ++i) allListed.push_back(i);
    const Case cases[] = {
        {"a new player", {}, {2, 0, -1, -1, -1}, "1/" + std::to_string(count - 1)},
        {"two found, the exclusive among them", {4, 2, 1}, {2, 0, 1, 4, -1, -1, -1},
         "3/" + std::to_string(count - 1)},
        {"every capsule found", everything, allListed,
         std::to_string(count - 1) + "/" + std::to_string(count - 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Each case needs its own scene and store. The new store also loses the tutorial marks
        // made in SetUp, so they are set again before Build.
        vx::World::Current().DestroyAllExceptSurvivors();
        vx::SetPrefs(vx::PrefStore::InMemory());
        testsupport::MarkTutorialDone();
        for (int i : c.found) GameSave::SaveCapsuleFound(i);
        Build();
        EXPECT_EQ(Listed(), c.listed);
        EXPECT_EQ(Capsules()["counterText"], c.counter);
        EXPECT_EQ(Capsules()["current"], 0);
    }
}

TEST_F(CapsuleSelectionTest, ATapPutsTheCapsuleOnTheRocketAndTheFlagsAndIsStored) {
    GameSave::SaveCapsuleFound(4);
    Build();
    EXPECT_FALSE(Capsules()["panelShown"]);
    Open();
    EXPECT_TRUE(Capsules()["panelShown"]);
    EXPECT_TRUE(Main().IsHidden());
    // Kept only to compare addresses: a different pointer after the tap shows that the head object
    // was replaced.
    SpaceshipCapsuleHead* before = Head();

    Tap("capsule-4");
    Step();
    EXPECT_EQ(GameSave::GetCapsulesIndex(), 4);
    EXPECT_EQ(Capsules()["current"], 4);
    EXPECT_NE(Head(), before);
    EXPECT_EQ(LaunchTower::Instance()->m_flagRenderer->material->texture,
              CapsuleCatalogue::FlagTexture(4));
    EXPECT_EQ(Main().m_capsulesButton->m_capsuleImage->texture, CapsuleCatalogue::Icon(4));
    // Starts as null and becomes an array at the first push_back, so having no marked button fails
    // the comparison just as two would.
    nlohmann::json selected;
    const nlohmann::json capsules = Capsules();
    for (const auto& b : capsules["buttons"])
        if (b["selected"].get<bool>()) selected.push_back(b["index"]);
    EXPECT_EQ(selected, nlohmann::json::array({4}));

    // The current one again: stored again, the same capsule on the rocket and marked.
    Tap("capsule-4");
    EXPECT_EQ(GameSave::GetCapsulesIndex(), 4);
    EXPECT_EQ(Capsules()["current"], 4);
    // Build puts five pods on the rocket by default, so neither tap may add or drop one.
    EXPECT_EQ(OperateManager::SpaceshipMaster->Spaceship()->PodList.size(), 5u);
}

TEST_F(CapsuleSelectionTest, TheListScrollsInOnlyAtTheFirstOpeningAndTheBackKeyCloses) {
    for (int i = 0; i < CapsuleCatalogue::Count(); ++i) GameSave::SaveCapsuleFound(i);
    Build();
    vx::ScrollView& scroll = *Panel().m_scrollRect;
    Tap("capsules");
    // Tap has already run two frames of the glide, so the check allows some movement away from the
    // start.
    EXPECT_GT(scroll.VerticalNormalizedPosition(), 0.8f);  // starts at the bottom
    StepSeconds(0.6f);
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);  // glided to the top

    BackKey();
    StepSeconds(0.4f);
    EXPECT_FALSE(Capsules()["panelShown"]);
    EXPECT_FALSE(Main().m_capsuleSelectionEnabled);
    EXPECT_FALSE(Main().IsHidden());

    Tap("capsules");
    // Read as early as the check after the first opening, when the position was still above 0.8,
    // so a repeated glide would show here.
    EXPECT_EQ(scroll.VerticalNormalizedPosition(), 0.0f);  // no second scroll-in
    StepSeconds(0.6f);
    // A tap beside the card reaches the flight's button, which only closes the panel.
    vx::Input::InjectPointerDown({10, 10});
    Step();
    vx::Input::InjectPointerUp();
    StepSeconds(0.4f);
    EXPECT_FALSE(Capsules()["panelShown"]);
    // The tap landed on the button that ignites the rocket, so the unchanged state shows that the
    // panel took it.
    EXPECT_EQ(OperateManager::_State, OperateManager::State::WaitingForIgnition);
    // With the panel closed the back key offers to quit again.
    BackKey();
    StepSeconds(0.4f);
    ASSERT_NE(TopPopup(), nullptr);
    EXPECT_EQ(TopPopup()->m_type, Popup::Type::QuitDialog);
}

TEST_F(CapsuleSelectionTest, TheBadgeShowsOnTheFirstStartUntilThePanelOpens) {
    // Written before Build, since the badge is expected as soon as the scene is up.
    Save::SetBool(SaveKeys::HasCapsuleNotificationBeenShown, false);
    Build();
    ButtonCapsules& button = *Main().m_capsulesButton;
    EXPECT_TRUE(button.NotificationShown());
    Open();
    EXPECT_FALSE(button.NotificationShown());

    // Only the scene is rebuilt and the store is kept, so the badge stays away because opening the
    // panel was remembered. The button reference above dies with the old scene, which is why the
    // last check fetches the button again.
    vx::World::Current().DestroyAllExceptSurvivors();
    Build();
    EXPECT_FALSE(Main().m_capsulesButton->NotificationShown());
}

}  // namespace
}  // namespace screentest
