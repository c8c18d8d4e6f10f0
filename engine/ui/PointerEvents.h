#pragma once
// What the EventSystem tells interface components about the pointer. A component receives these
// by also deriving from PointerHandler. Press, release and click go to the nearest object (from
// the element hit upwards) with a handler that accepts presses; drags go to the nearest one that
// accepts drags, which may be a different object (a button inside a scroll view).

#include <glm/glm.hpp>

namespace vx {

struct PointerEvent {
    glm::vec2 position{0.0f};        // screen pixels, bottom-left origin
    glm::vec2 canvasPosition{0.0f};  // canvas units, centre origin
    glm::vec2 delta{0.0f};           // screen pixels moved since the previous frame
    glm::vec2 pressPosition{0.0f};   // screen pixels where the press began
    bool dragging = false;
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual bool AcceptsPress() const { return true; }
    // Opt in to receive drags; otherwise a drag passes to an ancestor that wants it.
    virtual bool AcceptsDrag() const { return false; }

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    virtual void OnPointerBeginDrag(const PointerEvent&) {}
    virtual void OnPointerDrag(const PointerEvent&) {}
    virtual void OnPointerEndDrag(const PointerEvent&) {}
};

}  // namespace vx
