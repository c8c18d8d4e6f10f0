#pragma once
// A scene object the player can tap: with a collider on the same object (or a child), a press
// and release over it on screen reach it through the interface's pointer dispatch, which casts
// a ray from the main camera through the pointer wherever no control takes the pointer first
// (or a graphic lets it through, see Graphic::passesTapsToWorld).

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace vx {

class WorldTapTarget : public Component, public PointerHandler {
  public:
    // Run, in order, when a press is released over the object without becoming a drag.
    std::vector<std::function<void()>> onTap;

    void OnPointerClick(const PointerEvent&) override {
        const auto actions = onTap;  // an action may change the list
        for (const auto& action : actions)
            if (action) action();
    }
};

}  // namespace vx
