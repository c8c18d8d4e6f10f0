#pragma once
// Clips everything below its object to its rectangle, for drawing (a scissor box) and for the
// pointer (hits outside it are ignored). Rotated elements clip to their axis-aligned bounds.

#include "engine/core/Component.h"

namespace vx {

class RectMask : public Component {
  public:
    RectMask() { AddKind(kRectMask); }
};

}  // namespace vx
