/*
 * Turns an image's settings into one shaped, optionally textured rectangle for the draw list.
 * Populate and HitTest share DrawnRect, so the empty bands beside an aspect-fitted picture do not
 * catch the pointer. Rounded corners, a ring's hole and a partial fill do not narrow the hit area.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UiDrawList.h"

namespace vx {

UiRect Image::DrawnRect(const UiPlacement& placement) const {
    UiRect r = placement.LocalRect();
    if (!preserveAspect || !texture) return r;
    // Only the part of the texture that uvRect selects sets the aspect; a flipped uvRect has
    // negative sizes, hence the absolute value.
    const glm::vec2 uvSize = glm::abs(uvRect.Size());
    const float tw = float(texture->Width()) * uvSize.x, th = float(texture->Height()) * uvSize.y;
    const glm::vec2 size = r.Size();
    if (tw <= 0 || th <= 0 || size.x <= 0 || size.y <= 0) return r;
    const float aspect = tw / th;
    glm::vec2 fit = size;
    // A square picture in a 200 by 100 rectangle: 2 > 1, so the width shrinks to 100 and the
    // result is centred with 50 free on either side.
    if (size.x / size.y > aspect)
        fit.x = size.y * aspect;
    else
        fit.y = size.x / aspect;
    const glm::vec2 c = r.Center();
    return {c - fit * 0.5f, c + fit * 0.5f};
}

void Image::Populate(UiDrawList& list, const UiPlacement& placement, const glm::vec4& drawColor) {
    if (drawColor.a <= 0.0f) return;
    // A fill amount that is not finite counts as full.
    const float amount = std::isfinite(fillAmount) ? std::clamp(fillAmount, 0.0f, 1.0f) : 1.0f;
    if (fillMethod != FillMethod::None && amount <= 0.0f) return;
    const UiRect r = DrawnRect(placement);
    const glm::vec2 size = r.Size();
    if (size.x <= 0.0f || size.y <= 0.0f) return;

    UiQuadShape s;
    s.halfSize = size * 0.5f;
    switch (shape) {
        case Shape::Rect:
            s.shape = UiShape::Rect;
            break;
        case Shape::RoundedRect:
            s.shape = UiShape::RoundedRect;
            // The size check above keeps the upper limit positive, as std::clamp needs. A radius
            // of 24 on a 30 by 100 image becomes 15.
            s.radius = std::clamp(cornerRadius, 0.0f, std::min(s.halfSize.x, s.halfSize.y));
            break;
        case Shape::Circle:
            s.shape = UiShape::Ellipse;
            break;
        case Shape::Ring:
            s.shape = UiShape::Ring;
            s.thickness = std::clamp(ringThickness, 0.0f, std::min(s.halfSize.x, s.halfSize.y));
            break;
    }
    s.fill = fillMethod == FillMethod::None         ? UiFill::None
             : fillMethod == FillMethod::Horizontal ? UiFill::Horizontal
             : fillMethod == FillMethod::Vertical   ? UiFill::Vertical
                                                    : UiFill::Radial360;
    s.fillOrigin = fillOrigin;
    s.clockwise = fillClockwise;
    s.fillAmount = amount;

    UiTexture tex;
    if (texture) {
        tex.mode = UiTexMode::Rgba;
        tex.picture = texture;
    }
    list.AddRect(placement, r, uvRect, s, drawColor, tex);
}

bool Image::HitTest(const UiPlacement& placement, glm::vec2 local) const {
    return DrawnRect(placement).Contains(local);
}

}  // namespace vx
