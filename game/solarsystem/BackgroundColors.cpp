/*
 * Copies the current theme's palette into the shared Theme that the colour getters read, using
 * index 0 without a theme.
 */
#include "game/solarsystem/BackgroundColors.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/solarsystem/SolarSystemThemes.h"

void BackgroundColors::SelectTheme() {
    const SolarSystemTheme* theme = SolarSystemThemes::GetCurrentTheme();
    const int index = theme ? theme->BackgroundIndex : 0;
    if (index < 0 || index >= int(m_themes.size())) {
        vx::Log::Error("No backdrop colours for index " + std::to_string(index));
        // With no palettes at all, Theme keeps its earlier value.
        if (!m_themes.empty()) Theme = m_themes.front();
        return;
    }
    Theme = m_themes[std::size_t(index)];
}
