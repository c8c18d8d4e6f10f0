#pragma once
// The galaxy map's switch between solar-system labels and invention labels. Its visible face
// names the view the next tap switches to. The map listens to OnShowInventions (true: invention
// labels, false: the default solar-system labels), so this button needs no galaxy screen header.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class ButtonToggleInventions : public vx::Component {
public:
    static inline vx::Event<bool> OnShowInventions;

    // Scene data.
    vx::Ref<vx::GameObject> m_inventionsContent;
    vx::Ref<vx::GameObject> m_solarSystemsContent;

    bool ShowingInventions() const { return m_showingInventions; }
    // The button action.
    void Toggle();

private:
    bool m_showingInventions = false;
};
