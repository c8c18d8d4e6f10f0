#pragma once
// The sky palettes of the backdrop: the theme parameters authored per look, and the one in use.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "game/solarsystem/ThemeParameters.h"

class BackgroundColors : public vx::Component {
  public:
    // Scene data: one parameter set per backdrop index.
    std::vector<ThemeParameters> m_themes;
    // The set in use, chosen by the current theme when the scene starts.
    static inline ThemeParameters Theme;

    static glm::vec4 GetGlowColorByIndex(float t) { return Theme.GlowGradient.Evaluate(t); }
    static glm::vec4 GetBGColorByIndex(float t) { return Theme.BGGradient.Evaluate(t); }

    // Also run by Awake, so the backdrop's first frame already has its palette.
    void SelectTheme();
    void Awake() override { SelectTheme(); }
};
