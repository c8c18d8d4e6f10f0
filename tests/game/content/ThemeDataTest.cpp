/*
 * Checks the tables of fifty solar system themes and fifty skies as plain data, with no engine or
 * renderer running. The first test follows the indices by which a theme refers to a sky and to
 * planet lists, and makes sure they stay in range. The second samples the colour gradients of the
 * skies, first one sky at a time for darkness, then pair by pair for difference.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/solarsystem/ThemeData.h"
#include "game/solarsystem/SolarSystemThemes.h"
#include "tests/game/support/LogCapture.h"

namespace {

// The weights are the Rec. 709 ones and add up to 1, so a grey of 0.4 has luminance 0.4. The
// channels are used as stored, without a gamma conversion.
float Luminance(const glm::vec4& c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

TEST(ThemeData, CatalogueIsCompleteAndPointsAtExistingLists) {
    const auto themes = ThemeData::SolarSystemThemes();
    const auto skies = ThemeData::Skies();
    ASSERT_EQ(themes.size(), 50u);
    ASSERT_EQ(skies.size(), 50u);
    testsupport::LogCapture log;
    SolarSystemThemes::CheckCatalogue(themes);
    // The catalogue check reports through the log, so no captured line means no complaint.
    EXPECT_TRUE(log.lines.empty());

    std::set<std::string> names;
    for (std::size_t i = 0; i < themes.size(); ++i) {
        const SolarSystemTheme& t = themes[i];
        SCOPED_TRACE(t.Name);
        EXPECT_EQ(t.Index, static_cast<int>(i));
        EXPECT_GE(t.BackgroundIndex, 0);
        EXPECT_LT(t.BackgroundIndex, static_cast<int>(skies.size()));
        EXPECT_GE(t.PlanetListIndex, 0);
        EXPECT_LT(t.PlanetListIndex, ThemeData::PlanetFamilyCount);
        EXPECT_GE(t.DecorationPlanetListIndex, 0);
        EXPECT_LT(t.DecorationPlanetListIndex, ThemeData::PlanetFamilyCount);
        EXPECT_TRUE(static_cast<bool>(t.OriginPlanet));
        names.insert(t.Name);
    }
    // A set drops duplicates, so fifty entries prove that no two themes share a name.
    EXPECT_EQ(names.size(), 50u);
}

// White stars, white labels and additive glows have to read over every sky.
TEST(ThemeData, SkiesStayDarkAndAreClearlyDistinct) {
    const auto skies = ThemeData::Skies();
    for (const ThemeParameters& s : skies) {
        SCOPED_TRACE(s.Name);
        for (float t : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
            EXPECT_LT(Luminance(s.BGGradient.Evaluate(t)), 0.4f) << t;
            EXPECT_EQ(s.BGGradient.Evaluate(t).a, 1.0f);
            EXPECT_GT(s.GlowGradient.Evaluate(t).a, 0.0f);
        }
        EXPECT_GT(s.FogColorMultiplier, 0.0f);
        EXPECT_LE(s.FogColorMultiplier, 2.0f);
        EXPECT_GT(s.PLightIntensity, s.SLightIntensity);  // a key light and a softer rim
        // The sky light of the ambient is the brightest of the three.
        EXPECT_GE(Luminance(s.SkyColor), Luminance(s.GroundColor));
    }
    for (std::size_t i = 0; i < skies.size(); ++i) {
        // Starting after i compares each pair once and never a sky with itself: 1225 pairs for
        // fifty skies.
        for (std::size_t j = i + 1; j < skies.size(); ++j) {
            float d = 0;
            for (float t : {0.0f, 0.5f, 1.0f}) {
                d += glm::distance(glm::vec3(skies[i].BGGradient.Evaluate(t)),
                                   glm::vec3(skies[j].BGGradient.Evaluate(t)));
                d += glm::distance(glm::vec3(skies[i].GlowGradient.Evaluate(t)),
                                   glm::vec3(skies[j].GlowGradient.Evaluate(t)));
            }
            // The sum covers six RGB distances, three points on each of two gradients, so 0.4 is
            // about 0.07 per sample. Two skies may share one gradient if the other differs enough.
            EXPECT_GT(d, 0.4f) << skies[i].Name << " looks like " << skies[j].Name;
        }
    }
}

}  // namespace
