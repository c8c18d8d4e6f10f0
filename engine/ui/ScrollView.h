#pragma once
// A vertical list that scrolls by dragging. The content (a child RectTransform, usually anchored
// to the viewport's top with its pivot at the top) moves up and down inside the viewport, which
// clips it. The content's top never goes below the viewport's top, nor its bottom above the
// viewport's bottom (a short list stays at the top). After a release the list glides on and
// slows down (inertia); the mouse wheel over the viewport scrolls it too.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"

namespace vx {

class ScrollView : public Component, public PointerHandler {
  public:
    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // null: this object's own rectangle
    bool inertia = true;
    float decelerationRate = 0.135f;  // velocity left after one second of gliding
    float wheelSensitivity = 60.0f;   // canvas units per wheel notch

    void Awake() override;
    void Update() override;

    bool AcceptsPress() const override { return false; }
    bool AcceptsDrag() const override { return true; }
    void OnPointerBeginDrag(const PointerEvent& e) override;
    void OnPointerDrag(const PointerEvent& e) override;
    void OnPointerEndDrag(const PointerEvent& e) override;

    // 0 at the top of the list, 1 at the bottom (0 when it all fits).
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);
    float Velocity() const { return m_velocity; }  // canvas units per second, + moves content up
    bool IsDragging() const { return m_dragging; }

  private:
    // How far the content may move up from where its top meets the viewport's top.
    bool Range(float& offset, float& maxOffset) const;
    void ScrollBy(float dy);

    float m_velocity = 0.0f;
    bool m_dragging = false;
};

}  // namespace vx
