/*
 * Finds the theme for the selected solar system by turning its place in the order of discovery
 * into a theme number and searching a catalogue for it. The scene's catalogue is preferred, with
 * the authored one as fallback. Checking a catalogue only logs problems.
 */
#include "game/solarsystem/SolarSystemThemes.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/frame/GameSave.h"
#include "game/solarsystem/ThemeData.h"

namespace {

constexpr std::size_t kThemeCount = 50;

// Built on first use and kept for the whole run, so pointers into it stay valid.
const std::vector<SolarSystemTheme>& AuthoredCatalogue() {
    static const std::vector<SolarSystemTheme> themes = ThemeData::SolarSystemThemes();
    return themes;
}

}  // namespace

SolarSystemThemes::SolarSystemThemes() : m_themes(AuthoredCatalogue()) {}

int SolarSystemThemes::CurrentThemeNumber() {
    const int seq = GameSave::GetDiscoveredSeqIndex(GameSave::GetCurrentSolarSystemIndex());
    // Positions count from 1 and themes from 0: position 3 gives theme 2, while 0 gives -1 and is
    // raised to 0.
    const int t = seq - 1;
    return t < 0 ? 0 : t;
}

const SolarSystemTheme* SolarSystemThemes::FindTheme(const std::vector<SolarSystemTheme>& themes,
                                                     int themeNumber) {
    for (const SolarSystemTheme& theme : themes)
        if (theme.Index == themeNumber) return &theme;
    vx::Log::Error("Theme could not be found with Index: " + std::to_string(themeNumber));
    return nullptr;
}

const SolarSystemTheme* SolarSystemThemes::GetCurrentTheme() {
    const SolarSystemThemes* catalogue = Instance();
    // Both branches are const lvalues of the same type, so no temporary vector is made; the
    // returned pointer would dangle if one were.
    return FindTheme(catalogue ? catalogue->m_themes : AuthoredCatalogue(), CurrentThemeNumber());
}

void SolarSystemThemes::IndexText() const {
    CheckCatalogue(m_themes);
}

void SolarSystemThemes::CheckCatalogue(const std::vector<SolarSystemTheme>& themes) {
    if (themes.size() != kThemeCount) vx::Log::Error("All themes have not been set up. Need 50!");
    // Every ordered pair, so a duplicated index is reported once from each side.
    for (std::size_t i = 0; i < themes.size(); ++i)
        for (std::size_t j = 0; j < themes.size(); ++j)
            if (i != j && themes[i].Index == themes[j].Index)
                vx::Log::Error("Duplicate Theme Index error found in Theme: " + themes[i].Name);
}
