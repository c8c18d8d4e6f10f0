#pragma once
// One walk over a canvas tree in drawing order (parents before children, earlier siblings first),
// resolving each graphic's placement, the canvas groups' alpha and raycast blocking, and the
// clip of enclosing masks. Drawing and the pointer ray cast share it so they never disagree.

#include <vector>

#include "engine/ui/RectTransform.h"

namespace vx {

class Canvas;
class Graphic;

struct UiVisit {
    Graphic* graphic = nullptr;
    UiPlacement placement;
    float groupAlpha = 1.0f;
    bool blocksRaycasts = true;
    bool clipped = false;
    UiRect clip;  // canvas units, when clipped
};

void CollectGraphics(Canvas& canvas, std::vector<UiVisit>& out);

}  // namespace vx
