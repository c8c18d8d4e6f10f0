#pragma once
// A pressable control. Its events fire only while it is interactable (its own flag and every
// enclosing CanvasGroup); a click is a release over the same button by a press that never
// turned into a drag. It takes drags itself only while something listens to its drag events,
// so a plain button inside a scroll view lets the view scroll.
// The target graphic (the first Graphic on the object unless set) is tinted for the normal,
// pressed and disabled states.

#include "engine/core/Event.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEvents.h"

namespace vx {

class Button : public Component, public PointerHandler {
  public:
    Event<const PointerEvent&> OnPress;
    Event<const PointerEvent&> OnRelease;
    Event<const PointerEvent&> OnClick;
    Event<const PointerEvent&> OnBeginDrag;
    Event<const PointerEvent&> OnDrag;
    Event<const PointerEvent&> OnEndDrag;

    bool interactable = true;
    bool tintTarget = true;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.6f};
    // Takes drags even with no listener (a full-screen tap area that must not pass drags on).
    bool alwaysTakesDrag = false;

    void SetTargetGraphic(Graphic* g) { m_target = Ref<Graphic>(g); }
    Graphic* TargetGraphic() const;

    bool IsInteractable() const;
    bool IsPressed() const { return m_pressed; }

    bool AcceptsDrag() const override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void OnPointerClick(const PointerEvent& e) override;
    void OnPointerBeginDrag(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerEndDrag(const PointerEvent& e) override;

    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }
    void ApplyTint();

  private:
    Ref<Graphic> m_target;
    bool m_targetSet = false;
    bool m_pressed = false;
};

}  // namespace vx
