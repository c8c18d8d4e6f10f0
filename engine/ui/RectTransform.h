#pragma once
// Placement of an interface element inside its parent's rectangle, in canvas units.
//
// Anchors (0..1 of the parent's rectangle) give the reference points, pivot (0..1 of the
// element's own rectangle) the point that sits at the anchored position, and sizeDelta what is
// added to the distance between the anchors (the plain size when both anchors coincide).
// The anchored position is the object's Transform local position (x, y), so animation clips that
// move an element's local position move it from its anchor; the Transform's local Z rotation
// and x/y scale turn and scale the element about its pivot. Objects between a canvas and an
// element that have no RectTransform pass their parent's rectangle through unchanged.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/UiRect.h"

namespace vx {

// A resolved placement: the element's local space (origin at its pivot, canvas units, y up)
// mapped into canvas space (origin at the canvas centre).
struct UiPlacement {
    glm::mat3 toCanvas{1.0f};
    glm::vec2 size{0.0f};
    glm::vec2 pivot{0.5f};

    UiRect LocalRect() const { return {-pivot * size, (glm::vec2(1.0f) - pivot) * size}; }
    glm::vec2 ToCanvas(glm::vec2 local) const;
    // False when the placement is degenerate (scaled to zero), which nothing can hit.
    bool ToLocal(glm::vec2 canvas, glm::vec2& local) const;
    UiRect CanvasBounds() const;  // axis-aligned bounds of the four corners
    bool IsTranslationOnly() const;
};

class RectTransform : public Component {
  public:
    RectTransform() { AddKind(kRectTransform); }
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 sizeDelta{100.0f};

    glm::vec2 AnchoredPosition() const;
    void SetAnchoredPosition(glm::vec2 p);

    // Conveniences for builders.
    void SetAnchors(glm::vec2 min, glm::vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchored at one point of the parent (0..1) with a fixed size.
    void SetFixed(glm::vec2 anchor, glm::vec2 size, glm::vec2 position = glm::vec2(0.0f));
    // Stretched over the parent with insets from each edge (canvas units).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // Placement of a child object (rt may be null: pass-through) inside its parent's placement.
    static UiPlacement PlaceChild(const RectTransform* rt, const Transform& t,
                                  const UiPlacement& parent);
    // Resolved by walking up to the canvas (a screen-sized root when there is none).
    UiPlacement Placement() const;
    UiRect CanvasRect() const { return Placement().CanvasBounds(); }
    glm::vec2 CanvasCenter() const;
    glm::vec2 ScreenCenter() const;
    glm::vec2 Size() const { return Placement().size; }

    // A new object under parent carrying a RectTransform (the usual way to build interface).
    static RectTransform* Create(std::string name, Transform* parent);
};

// The placement of any object under a canvas (through its RectTransform or its ancestors').
UiPlacement PlacementOf(const GameObject& obj);

}  // namespace vx
