/*
 * Switches the label view on each tap: the event announces the new view, the button face changes
 * to the opposite one, and the flag flips for the next tap.
 */
#include "game/ui/ButtonToggleInventions.h"

#include "game/widgets/UiNodes.h"

void ButtonToggleInventions::Toggle() {
    if (m_showingInventions) {
        OnShowInventions(false);
        SetNodeShown(m_inventionsContent, true);
        SetNodeShown(m_solarSystemsContent, false);
    } else {
        OnShowInventions(true);
        SetNodeShown(m_inventionsContent, false);
        SetNodeShown(m_solarSystemsContent, true);
    }
    m_showingInventions = !m_showingInventions;
}
