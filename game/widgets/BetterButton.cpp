/*
 * Passes pointer events to listeners while the button is interactable, and tints its groups when
 * that state is set. The state is checked once per event, before any listener runs.
 */
#include "game/widgets/BetterButton.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void UI_Disableable::SetEnabled(bool enabled) {
    SetColor(enabled ? EnabledColor : DisabledColor);
}

void UI_Disableable::SetColor(const glm::vec4& c) {
    for (const auto& t : Texts)
        if (t) t->color = c;
    for (const auto& i : Images)
        if (i) i->color = c;
}

void BetterButton::Awake() {
    // Sets the state without tinting, so a button that starts non-interactable keeps its scene
    // colours until SetInteractable runs.
    m_interactable = m_startAsInteractable;
}

void BetterButton::SetInteractable(bool interactable) {
    m_interactable = interactable;
    for (UI_Disableable& d : m_disableables) d.SetEnabled(interactable);
}

void BetterButton::Call(const std::vector<PointerAction>& actions, const vx::PointerEvent& e) {
    // Copy: an action may rewire the button (a popup that rebinds its controls).
    const std::vector<PointerAction> copy = actions;
    for (const PointerAction& a : copy)
        if (a) a(e);
}

void BetterButton::OnPointerDown(const vx::PointerEvent& e) {
    if (m_interactable) Call(m_eventsOnDown, e);
}

void BetterButton::OnPointerUp(const vx::PointerEvent& e) {
    if (m_interactable) Call(m_eventsOnUp, e);
}

void BetterButton::OnPointerClick(const vx::PointerEvent& e) {
    if (!m_interactable) return;
    // A handler here may turn the button off, yet the scene's click list still runs, as the check
    // has passed.
    OnClick();
    Call(m_eventsOnClick, e);
}
