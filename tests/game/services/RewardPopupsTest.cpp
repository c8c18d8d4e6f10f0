/*
 * Plays the reward popups in a built scene and checks what the player sees against what is paid.
 * Each test calls Build first, opens a popup through Open or a tap, and moves time on by stepping
 * frames, so an expectation is read only once enough stepped time has passed. Popups live in two
 * owners, Generic() and Ingame(), whose Top and Stack tell what is open. The rewards land in
 * static state such as IncomeManager, AstronautManager and the save, which the tests read
 * directly, since a popup's own content could change without anything being paid.
 */
#include <algorithm>
#include <set>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flight/LaunchTower.h"
#include "game/flight/MainInputButton.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/frame/Save.h"
#include "game/frame/SaveKeys.h"
#include "game/solarsystem/CapsuleSatellite.h"
#include "game/solarsystem/Voyager.h"
#include "game/ui/Popup_AdFailed.h"
#include "game/ui/Popup_CapsuleFound.h"
#include "game/ui/Popup_EarthTransmission.h"
#include "game/ui/Popup_Hospital.h"
#include "game/ui/Popup_LostAstronauts.h"
#include "game/ui/Popup_OfflineIncome.h"
#include "game/ui/Popup_Settings.h"
#include "game/ui/Popup_VoyagerMessage.h"
#include "game/ui/UI_GameOver.h"
#include "game/ui/UI_Ingame.h"
#include "tests/game/services/PopupSceneFixture.h"

namespace servicestest {
namespace {

using Type = Popup::Type;

TEST_F(PopupScene, TheServicesPopupsReplaceTheScreensStandIns) {
    Build();
    for (Type t : {Type::Settings, Type::LevelUp, Type::EarthTransmission, Type::VideoFailed,
                   Type::VoyagerMessage, Type::HatchFound, Type::QuitDialog,
                   Type::NotificationPrompt, Type::Help}) {
        Popup* p = Generic().GetPopupByType(t);
        ASSERT_NE(p, nullptr) << Popup::TypeName(t);
        // typeid of the dereferenced pointer gives the dynamic type, so a plain Popup left in this
        // slot fails while a subclass passes.
        EXPECT_NE(typeid(*p), typeid(Popup)) << Popup::TypeName(t);
    }
    for (Type t : {Type::LostAstronauts, Type::Hospital}) {
        Popup* p = Ingame().GetPopupByType(t);
        ASSERT_NE(p, nullptr) << Popup::TypeName(t);
        EXPECT_NE(typeid(*p), typeid(Popup)) << Popup::TypeName(t);
    }
    // The settings control of the top bar opens the settings of this layer.
    Tap("settings");
    StepSeconds(0.4f);
    EXPECT_NE(dynamic_cast<Popup_Settings*>(Generic().Top()), nullptr);
}

TEST_F(PopupScene, TappingAVisitorOpensItsPopup) {
    Build();
    Voyager* voyager = vx::GameObject::FindObjectOfType<Voyager>(true);
    CapsuleSatellite* satellite = vx::GameObject::FindObjectOfType<CapsuleSatellite>(true);
    // Both pointers are dereferenced below without another check, so the test stops here if either
    // visitor is missing.
    ASSERT_TRUE(voyager && satellite);
    voyager->OnTapped();
    StepSeconds(0.4f);
    EXPECT_NE(dynamic_cast<Popup_VoyagerMessage*>(Generic().Top()), nullptr);
    // Both visitors use the same stack, so the first popup is closed before the second visitor is
    // tapped.
    Tap("close");
    StepSeconds(0.4f);
    satellite->OnTapped();
    StepSeconds(0.4f);
    EXPECT_NE(dynamic_cast<Popup_CapsuleFound*>(Generic().Top()), nullptr);
}

// The popup has three contents: disabled without a boost, doubled right after the reward, and
// enabled when it is opened while a boost runs. Exactly one of them may show at a time.
TEST_F(PopupScene, IncomeBoostDoublesTheIncomeAndCountsItDown) {
    Build();
    auto* popup = Open<Popup_EarthTransmission>(Generic(), Type::EarthTransmission);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(Shown(popup->m_contentDisabled));
    EXPECT_FALSE(Shown(popup->m_contentEnabled));
    EXPECT_FALSE(Shown(popup->m_contentDoubled));
    EXPECT_EQ(popup->m_timeText->GetText(), "0h 0m 00s");
    IncomeManager::DoubleIncomeSecondsLeft = -5;  // a boost that ran out a while ago
    // A negative remainder must read as zero, not as a negative time.
    Step();
    EXPECT_EQ(popup->m_timeText->GetText(), "0h 0m 00s");

    WatchToTheEnd();
    // A lower bound, because the seconds may already be running down while frames are stepped.
    // 14390 s is 3h 59m 50s.
    EXPECT_GT(IncomeManager::DoubleIncomeSecondsLeft, 14390.0f);
    EXPECT_TRUE(Shown(popup->m_contentDoubled));
    EXPECT_FALSE(Shown(popup->m_contentDisabled));
    EXPECT_FALSE(Shown(popup->m_contentEnabled));
    // The label follows the running boost frame by frame.
    IncomeManager::DoubleIncomeSecondsLeft = 3725;
    Step();
    // 3725 = 1 × 3600 + 2 × 60 + 5. Only the seconds are padded to two digits.
    EXPECT_EQ(popup->m_timeText->GetText(), "1h 2m 05s");

    // Opened again it shows the running boost, not the "done" content.
    Tap("close");
    StepSeconds(0.4f);
    popup = Open<Popup_EarthTransmission>(Generic(), Type::EarthTransmission);
    EXPECT_TRUE(Shown(popup->m_contentEnabled));
    EXPECT_FALSE(Shown(popup->m_contentDoubled));
}

TEST_F(PopupScene, VoyagerMessageTurnsOnVoyagerIncomeAndFlickersOneHighlight) {
    Build();
    auto* popup = Open<Popup_VoyagerMessage>(Generic(), Type::VoyagerMessage);
    ASSERT_TRUE(popup);
    // Collects the index of each highlight seen lit over 12 samples, 0.5 s apart. One lit per
    // sample shows they never overlap, and more than one index in the set shows the light moves.
    // Which highlight comes next is left open.
    std::set<int> lit;
    for (int i = 0; i < 12; ++i) {
        int shown = 0;
        for (int k = 0; k < int(popup->m_buttonHighlightObjects.size()); ++k)
            if (Shown(popup->m_buttonHighlightObjects[k])) {
                ++shown;
                lit.insert(k);
            }
        EXPECT_EQ(shown, 1);
        StepSeconds(0.5f);
    }
    EXPECT_GT(lit.size(), 1u);

    WatchToTheEnd();
    EXPECT_GT(IncomeManager::VoyagerIncomeSecondsLeft, 1790.0f);
    EXPECT_TRUE(Shown(popup->m_contentDoubled));
    EXPECT_FALSE(Shown(popup->m_contentEnabled));
}

TEST_F(PopupScene, HospitalAtTheTowerSendsThirtyAstronautsOnce) {
    // Written before Build, because the sign is expected to be up as soon as the scene stands.
    Save::SetBool(SaveKeys::HasVisitedGalaxy, true);
    Build();
    LaunchTower* tower = LaunchTower::Instance();
    ASSERT_TRUE(tower && tower->m_hospitalNewSign);
    EXPECT_TRUE(tower->m_hospitalNewSign->ActiveSelf());
    // The crew is compared with this count, so the test does not depend on how many are aboard at
    // the start.
    const int before = AstronautManager::AstronautsInShip;

    Tap("hospital");
    StepSeconds(0.4f);
    auto* popup = dynamic_cast<Popup_Hospital*>(Ingame().Top());
    ASSERT_NE(popup, nullptr);
    // Opening the popup is enough to take the sign down; no reward has been paid yet.
    EXPECT_FALSE(tower->m_hospitalNewSign->ActiveSelf());

    WatchToTheEnd();
    // 30 × 0.04 s is 1.2 s, which leaves 0.3 s to spare.
    StepSeconds(1.5f);  // 30 boardings 0.04 s apart
    EXPECT_EQ(AstronautManager::AstronautsInShip, before + 30);
    EXPECT_EQ(Ingame().Top(), nullptr);
    EXPECT_FALSE(OnScreen("hospital"));
    // A second confirmed reward cannot activate it again.
    popup->OnAdSuccess();
    // The same wait again gives a second batch time to board. Without it the check below would
    // pass before anyone could arrive.
    StepSeconds(1.5f);
    EXPECT_EQ(AstronautManager::AstronautsInShip, before + 30);
}

TEST_F(PopupScene, LostAstronautsAreKeptForTheNextFlight) {
    Build();
    AstronautManager::AstronautsInShip = 37;
    auto* popup = Open<Popup_LostAstronauts>(Ingame(), Type::LostAstronauts);
    ASSERT_TRUE(popup);
    // The size is fixed first, since the loop below would pass on an empty list.
    ASSERT_EQ(popup->m_amountTexts.size(), 2u);
    for (const auto& t : popup->m_amountTexts) EXPECT_EQ(t->GetText(), "37");

    WatchToTheEnd();
    // Read from the save under the current seed, because the static count was set to 37 by the
    // test itself and would prove nothing.
    EXPECT_EQ(GameSave::GetSolarSystemData(Constants::CurrentSeed).AstronautsInShip, 37);
    EXPECT_TRUE(Shown(popup->m_contentSaved));
    EXPECT_FALSE(Shown(popup->m_contentDefault));

    Tap("accept");
    StepSeconds(0.4f);
    EXPECT_EQ(Ingame().Top(), nullptr);
    UI_GameOver* gameOver = UI_Ingame::Instance()->m_uiGameOver.Get();
    ASSERT_NE(gameOver, nullptr);
    EXPECT_TRUE(gameOver->IsShown());
}

TEST_F(PopupScene, CapsuleFoundOffersOneCapsuleAndLeavesTheStackWhenApplied) {
    Build();
    // Find fetches the popup without the test opening it, so the offer can be checked before Open
    // is called below.
    auto* popup = Find<Popup_CapsuleFound>(Generic(), Type::HatchFound);
    ASSERT_TRUE(popup);
    // This pointer is the reference for the rest of the test: the saved index, the flag textures
    // and the library's current capsule must all agree with it.
    const BoxItem* capsule = popup->Capsule();
    ASSERT_NE(capsule, nullptr);  // a new player has capsules to find
    EXPECT_FALSE(capsule->Exclusive);
    EXPECT_FALSE(GameSave::IsCapsuleFound(capsule->Index));
    EXPECT_EQ(popup->m_flag->texture, capsule->FlagTexture);
    std::string upper = capsule->Name;
    // Raises ASCII letters only: 'a' is 97 and becomes 65, 'A'. Other bytes, including those of
    // multi-byte characters, stay as they are.
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? char(c - 32) : c;
    EXPECT_EQ(popup->m_capsuleName->GetText(), upper);

    Open<Popup_CapsuleFound>(Generic(), Type::HatchFound);
    EXPECT_FALSE(OnScreen("apply"));
    WatchToTheEnd();
    EXPECT_TRUE(Shown(popup->m_popupOpened));
    EXPECT_FALSE(Shown(popup->m_popupDefault));

    Tap("apply");
    StepSeconds(0.4f);
    EXPECT_EQ(GameSave::GetCapsulesIndex(), capsule->Index);
    EXPECT_TRUE(GameSave::IsCapsuleFound(capsule->Index));
    // The flags and the current capsule follow the head the rocket now wears.
    EXPECT_EQ(VesselLibrary::Instance()->CurrentCapsule, capsule);
    EXPECT_EQ(LaunchTower::Instance()->m_flagRenderer->material->texture, capsule->FlagTexture);
    EXPECT_TRUE(Generic().Stack().empty());
    // A later popup closing does not bring the capsule offer back.
    Open<Popup_Settings>(Generic(), Type::Settings);
    StepSeconds(2.0f);  // past the host's interstitial
    Tap("close");
    StepSeconds(0.5f);
    EXPECT_TRUE(Generic().Stack().empty());
}

TEST_F(PopupScene, WithEveryCapsuleFoundTheOfferIsEmptyAndAsksForNoVideo) {
    // Found in the save before the scene starts: the library counts them when it wakes.
    for (int i = 0; i < 64; ++i) GameSave::SaveCapsuleFound(i);
    Build();
    // Guards the setup: if the indices 0 to 63 did not cover the library, the test would stop here
    // instead of failing on the offer.
    ASSERT_TRUE(VesselLibrary::Instance()->AllCapsulesFound);
    auto* popup = Open<Popup_CapsuleFound>(Generic(), Type::HatchFound);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->Capsule(), nullptr);
    EXPECT_EQ(popup->m_capsuleName->GetText(), "神秘太空舱");
    Tap("watch");
    // Checked from both ends: the bridge sent no such message and the host shows no video.
    EXPECT_EQ(SentCount(R"({"cmd":"6"})"), 0);
    EXPECT_FALSE(host->VideoShowing());
}

TEST_F(PopupScene, OfflineIncomeDoublesExactlyOnceAndPaysOnce) {
    Build();
    auto* popup = Find<Popup_OfflineIncome>(Generic(), Type::OfflineIncome);
    ASSERT_TRUE(popup);
    // The amount is set before the popup opens. 12345 doubles to 24690, and a float holds both
    // exactly, so they can be compared with ==.
    popup->Initialize(12345.0f, false);
    Open<Popup_OfflineIncome>(Generic(), Type::OfflineIncome);
    // Taken before the doubling, so a payment made too early, at the doubling, would also show in
    // the final sum.
    const float coins = ResourceManager::m_floatCointCount;

    Tap("double");
    StepSeconds(kVideoAndReward);
    EXPECT_EQ(popup->Income(), 24690.0f);
    EXPECT_FALSE(OnScreen("double"));
    // The host confirming again (a stray reply) cannot double a second time.
    host->Reply(R"({"cmd":"8","flag":"1"})");
    // Longer than the 2 s between a confirmation and its reward, so a second doubling would have
    // happened by now.
    StepSeconds(2.5f);
    EXPECT_EQ(popup->Income(), 24690.0f);

    Tap("collect");
    StepSeconds(0.5f);
    // Paying twice would give coins + 49380.
    EXPECT_EQ(ResourceManager::m_floatCointCount, coins + 24690.0f);
    EXPECT_TRUE(Generic().Stack().empty());
}

TEST_F(PopupScene, ASecondTapDuringTheRewardsWaitStartsNoSecondVideo) {
    Build();
    AstronautManager::AstronautsInShip = 37;
    Open<Popup_LostAstronauts>(Ingame(), Type::LostAstronauts);
    Tap("watch");
    StepSeconds(kVideo + 0.2f);  // confirmed; the reward is 2 s away and the button still shows
    // If the button were gone, the second tap would prove nothing.
    ASSERT_TRUE(OnScreen("watch"));
    Tap("watch");
    // Long enough for a second video and its reward to run their full course.
    StepSeconds(kVideoAndReward);
    EXPECT_EQ(SentCount(R"({"cmd":"6"})"), 1);
    EXPECT_EQ(GameSave::GetSolarSystemData(Constants::CurrentSeed).AstronautsInShip, 37);
}

TEST_F(PopupScene, AVideoClosedEarlyOpensTheAdFailedNoticeAndPaysNothing) {
    Build();
    Open<Popup_EarthTransmission>(Generic(), Type::EarthTransmission);
    Tap("watch");
    ASSERT_TRUE(host->VideoShowing());
    Tap("video-close");
    StepSeconds(0.5f);
    EXPECT_NE(dynamic_cast<Popup_AdFailed*>(Generic().Top()), nullptr);
    // Waits past the 2 s reward delay, so a reward that was merely late would be caught.
    StepSeconds(3);
    EXPECT_EQ(IncomeManager::DoubleIncomeSecondsLeft, 0.0f);
    // Its close control puts the boost popup back, still unpaid.
    Tap("ok");
    StepSeconds(0.5f);
    auto* boost = dynamic_cast<Popup_EarthTransmission*>(Generic().Top());
    ASSERT_NE(boost, nullptr);
    EXPECT_TRUE(Shown(boost->m_contentDisabled));

    // A host without fill fails at once, to the same notice.
    vx::HostSettings::VideoFail = true;
    Tap("watch");
    StepSeconds(0.5f);
    EXPECT_NE(dynamic_cast<Popup_AdFailed*>(Generic().Top()), nullptr);
}

TEST_F(PopupScene, ARewardStillArrivesAfterThePopupClosedAndEvenAfterItIsGone) {
    Build();
    auto* popup = Open<Popup_EarthTransmission>(Generic(), Type::EarthTransmission);
    Tap("watch");
    StepSeconds(kVideo + 0.2f);  // confirmed; the reward is 2 s away
    Tap("close");
    // With the 0.2 s already stepped this makes 2.2 s since the confirmation, just past the 2 s
    // delay.
    StepSeconds(2.0f);
    EXPECT_GT(IncomeManager::DoubleIncomeSecondsLeft, 0.0f);
    EXPECT_TRUE(Shown(popup->m_contentDoubled));

    // A popup unloaded meanwhile is not reached by its reward, which is paid all the same.
    IncomeManager::DoubleIncomeSecondsLeft = 0;
    auto* voyager = Open<Popup_VoyagerMessage>(Generic(), Type::VoyagerMessage);
    Tap("watch");
    StepSeconds(kVideo + 0.2f);
    // From here on the voyager pointer dangles, so only the static seconds are checked.
    vx::GameObject::Destroy(&voyager->gameObject());
    StepSeconds(2.5f);
    // The reward falls due 2 s after the confirmation and 2.7 s have been stepped, so about 0.7 s
    // may have run off: roughly 1799.3, within the tolerance of 2.
    EXPECT_NEAR(IncomeManager::VoyagerIncomeSecondsLeft, 1800.0f, 2.0f);
}

}  // namespace
}  // namespace servicestest
