#pragma once
// Something an interface tree draws: an image or a text label. A graphic fills its object's
// rectangle and, when raycastTarget is set, catches the pointer there.

#include <glm/glm.hpp>

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace vx {

class UiDrawList;

class Graphic : public Component, public IColorAnimatable {
  public:
    Graphic() { AddKind(kGraphic); }
    glm::vec4 color{1.0f};
    bool raycastTarget = true;
    // A catch-all surface (a full-screen tap area) that lets a tap on a scene object behind it
    // reach that object (a WorldTapTarget) first; taps that hit none are its own.
    bool passesTapsToWorld = false;
    // A multiplier for state colours (a button's pressed or disabled tint), kept apart from
    // color so that tinting never loses the colour the game set.
    glm::vec4 tint{1.0f};

    glm::vec4 GetAnimatedColor() const override { return color; }
    void SetAnimatedColor(const glm::vec4& c) override { color = c; }

    // Appends this graphic's quads; placement maps its local space to the canvas, and
    // drawColor is color × tint with the canvas groups' alpha applied.
    virtual void Populate(UiDrawList& list, const UiPlacement& placement,
                          const glm::vec4& drawColor) = 0;
    // Whether a point (local space, origin at the pivot) hits it: its rectangle by default.
    virtual bool HitTest(const UiPlacement& placement, glm::vec2 local) const {
        return placement.LocalRect().Contains(local);
    }
    // Canvas-space bounds of what Populate would draw, so off-screen and masked-out graphics
    // are skipped before they make any quads. The rectangle by default.
    virtual UiRect DrawBounds(const UiPlacement& placement) { return placement.CanvasBounds(); }

    // Active, enabled, under an enabled canvas and not fully transparent.
    bool IsVisible() const;
    UiPlacement Placement() const { return PlacementOf(gameObject()); }
};

}  // namespace vx
