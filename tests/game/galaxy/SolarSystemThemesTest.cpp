/*
 * Checks which theme answers for the current solar system, how a faulty catalogue is reported, and
 * which catalogue is used while a scene component holds one. The tests write the system and its
 * discovery position through GameSave, then read the outcome through the static calls of
 * SolarSystemThemes. Log lines are captured and counted, so the exact wording of the messages is
 * part of what is tested.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/frame/GameSave.h"
#include "game/solarsystem/SolarSystemThemes.h"
#include "tests/game/support/FreshStore.h"
#include "tests/game/support/LogCapture.h"

namespace {

using SolarSystemThemesTest = testsupport::FreshStore;

// Reads the stored record before writing it back, so that only the discovery position changes and
// its other fields keep their values.
void SelectSystemDiscoveredAs(int index, int seq) {
    GameSave::SaveCurrentSolarSystemIndex(index);
    GameSave::SolarSystemData d = GameSave::GetSolarSystemData(index);
    d.DiscoveredSeqIndex = seq;
    GameSave::SaveSolarSystemData(index, d);
}

TEST_F(SolarSystemThemesTest, ThemeFollowsTheOrderOfDiscovery) {
    // Positions count from 1 and themes from 0, so position 50 gives theme 49. Position 0 shares
    // theme 0 with position 1 instead of giving -1.
    const std::pair<int, int> cases[] = {{1, 0}, {0, 0}, {2, 1}, {50, 49}};
    for (auto [seq, theme] : cases) {
        SelectSystemDiscoveredAs(7, seq);
        const SolarSystemTheme* t = SolarSystemThemes::GetCurrentTheme();
        ASSERT_NE(t, nullptr) << seq;
        EXPECT_EQ(t->Index, theme) << seq;
    }
    // The home system on a fresh store has never been written: sequence 0, theme 0.
    GameSave::SaveCurrentSolarSystemIndex(993);
    EXPECT_EQ(SolarSystemThemes::GetCurrentTheme()->Index, 0);

    // A stored position past the last discovery is read as the last one (and said once).
    testsupport::LogCapture log;
    SelectSystemDiscoveredAs(7, 51);
    ASSERT_NE(SolarSystemThemes::GetCurrentTheme(), nullptr);
    EXPECT_EQ(SolarSystemThemes::GetCurrentTheme()->Index, 49);
    // The theme was asked for twice since the position was stored, yet the message may appear only
    // once.
    EXPECT_EQ(log.Count("Solar system 7: stored discovery position 51 read as 50"), 1);
}

TEST_F(SolarSystemThemesTest, FaultyCatalogueIsReportedAndUsedAsItIs) {
    std::vector<SolarSystemTheme> themes(3);
    themes[0].Name = "A";
    themes[0].Index = 0;
    themes[1].Name = "B";
    themes[1].Index = 1;
    themes[2].Name = "C";
    // Repeats the index of B, so a catalogue that is too short also holds a duplicate.
    themes[2].Index = 1;
    testsupport::LogCapture log;
    SolarSystemThemes::CheckCatalogue(themes);
    EXPECT_EQ(log.Count("All themes have not been set up. Need 50!"), 1);
    EXPECT_EQ(log.Count("Duplicate Theme Index error found in Theme: B"), 1);
    EXPECT_EQ(log.Count("Duplicate Theme Index error found in Theme: C"), 1);
    // One line for the size and one for each theme sharing index 1; a fourth would mean that A was
    // reported too.
    EXPECT_EQ(log.lines.size(), 3u);
    // B and C both have index 1, and the earlier one in the list is found.
    EXPECT_EQ(SolarSystemThemes::FindTheme(themes, 1)->Name, "B");
}

TEST_F(SolarSystemThemesTest, TheSceneCatalogueAnswersWhileItLives) {
    vx::Engine engine;
    auto* catalogue = vx::GameObject::Create("Themes")->AddComponent<SolarSystemThemes>();
    // The catalogue is filled before the first frame, because the check at start reads what it
    // holds by then.
    catalogue->m_themes.resize(1);
    catalogue->m_themes[0].Name = "Only";
    catalogue->m_themes[0].Index = 0;
    testsupport::LogCapture log;
    engine.RunFrames(1);
    EXPECT_EQ(log.Count("All themes have not been set up. Need 50!"), 1);  // checked at start
    EXPECT_EQ(SolarSystemThemes::GetCurrentTheme()->Name, "Only");

    vx::GameObject::Destroy(&catalogue->gameObject());
    engine.RunFrames(1);
    // With the component gone, the lookup no longer answers "Only" but still finds a theme.
    EXPECT_EQ(SolarSystemThemes::GetCurrentTheme()->Name, "Home Dawn");
}

}  // namespace
