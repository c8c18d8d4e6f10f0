/*
 * Turns pointer callbacks into the button's events and tint. Interactability is checked afresh in
 * each callback, so a button switched off mid-press sends no release. m_pressed carries the press
 * from down to up and, with the interactable state, picks the colour in ApplyTint.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"

namespace vx {

Graphic* Button::TargetGraphic() const {
    if (Graphic* g = m_target.Get()) return g;
    return GetComponent<Graphic>();
}

bool Button::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::AcceptsDrag() const {
    return alwaysTakesDrag || OnBeginDrag.Count() > 0 || OnDrag.Count() > 0 ||
           OnEndDrag.Count() > 0;
}

void Button::OnPointerDown(const PointerEvent& e) {
    if (!IsInteractable()) return;
    m_pressed = true;
    ApplyTint();
    OnPress(e);
}

void Button::OnPointerUp(const PointerEvent& e) {
    // Cleared even when the button no longer reacts, so the pressed state cannot stick.
    const bool was = m_pressed;
    m_pressed = false;
    ApplyTint();
    if (was && IsInteractable()) OnRelease(e);
}

void Button::OnPointerClick(const PointerEvent& e) {
    if (IsInteractable()) OnClick(e);
}

void Button::OnPointerBeginDrag(const PointerEvent& e) {
    if (IsInteractable()) OnBeginDrag(e);
}
void Button::OnPointerDrag(const PointerEvent& e) {
    if (IsInteractable()) OnDrag(e);
}
void Button::OnPointerEndDrag(const PointerEvent& e) {
    if (IsInteractable()) OnEndDrag(e);
}

void Button::OnDisable() {
    m_pressed = false;
    ApplyTint();
}

void Button::ApplyTint() {
    if (!tintTarget) return;
    Graphic* g = TargetGraphic();
    if (!g) return;
    // Disabled wins over pressed, so a held button greys out at once.
    g->tint = !IsInteractable() ? disabledColor : m_pressed ? pressedColor : normalColor;
}

}  // namespace vx
