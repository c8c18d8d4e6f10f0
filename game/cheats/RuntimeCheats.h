#pragma once
// The developers' on-screen panel: the same tools as the keys, one button each.

#include <glm/vec4.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vx {
class Text;
}

class RuntimeCheats : public vx::Component {
public:
    // Settings.
    bool m_hideOnStart = true;  // on a phone; a desktop build always shows the panel
    vx::Ref<vx::Text> m_insaneText;
    glm::vec4 m_insaneOff{1, 1, 1, 1};
    glm::vec4 m_insaneOn{1, 0.35f, 0.3f, 1};

    static constexpr float AddedCoins = 9999999.0f;

    void Start() override;

    // Button actions.
    void ForceLaunchGalaxyShip();
    void AddCoins();
    void Reset();
    void UnlockAllSolarSystems();
    void MaxOutAllSolarSystems();
    void UnlockCapsules();
    void ToggleInsane();
    void OpenMediationTestScreen();

    bool InsaneEnabled() const { return m_insaneEnabled; }

private:
    void ColourInsane(bool on);
    bool m_insaneEnabled = false;
};
