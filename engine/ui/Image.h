#pragma once
// A filled shape or picture: a plain, rounded or round rectangle, a ring, optionally textured,
// optionally filled only in part (horizontally, vertically, or radially like a clock hand),
// for meters, cooldown rings and progress bars.

#include "engine/render/Texture2D.h"
#include "engine/ui/Graphic.h"

namespace vx {

class Image : public Graphic {
  public:
    enum class Shape { Rect, RoundedRect, Circle, Ring };
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    // fillOrigin values per method.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;    // Horizontal
    static constexpr int kOriginBottom = 0, kOriginTop = 1;    // Vertical
    static constexpr int kRadialBottom = 0, kRadialRight = 1;  // Radial360
    static constexpr int kRadialTop = 2, kRadialLeft = 3;

    Shape shape = Shape::Rect;
    float cornerRadius = 24.0f;   // canvas units, RoundedRect (clamped to half the short side)
    float ringThickness = 12.0f;  // canvas units, Ring
    TexturePtr texture;           // none: a solid colour
    UiRect uvRect{{0, 0}, {1, 1}};
    bool preserveAspect = false;  // fit the texture's aspect inside the rectangle
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;

    void Populate(UiDrawList& list, const UiPlacement& placement,
                  const glm::vec4& drawColor) override;
    bool HitTest(const UiPlacement& placement, glm::vec2 local) const override;

    // The part of the local rectangle that is drawn (smaller than it with preserveAspect).
    UiRect DrawnRect(const UiPlacement& placement) const;
};

}  // namespace vx
