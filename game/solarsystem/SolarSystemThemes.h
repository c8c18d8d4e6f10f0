#pragma once
// The scene's theme catalogue and the lookup of the theme the selected solar system wears.

#include <vector>

#include "engine/core/SingletonBehaviour.h"
#include "game/solarsystem/SolarSystemTheme.h"

class SolarSystemThemes : public vx::SingletonBehaviour<SolarSystemThemes> {
  public:
    // Starts with the authored catalogue; a scene may replace it.
    SolarSystemThemes();

    void Start() override { IndexText(); }

    // The theme of the selected solar system: the first discovered wears theme 0, the second
    // theme 1, and so on (an undiscovered one wears theme 0). Null, with an error logged, when
    // the catalogue has no such theme. Without a catalogue object in the scene the authored
    // catalogue answers.
    static const SolarSystemTheme* GetCurrentTheme();
    // The first entry with that Index, or null with the error line.
    static const SolarSystemTheme* FindTheme(const std::vector<SolarSystemTheme>& themes,
                                             int themeNumber);
    // DiscoveredSeqIndex − 1 of the selected solar system, never below 0.
    static int CurrentThemeNumber();

    // Reports a catalogue of the wrong size or with duplicate indices; it is used unchanged.
    void IndexText() const;
    static void CheckCatalogue(const std::vector<SolarSystemTheme>& themes);

    std::vector<SolarSystemTheme> m_themes;
};
