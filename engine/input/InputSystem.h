#pragma once
// Joins Input to the frame loop: add it to the Engine before any subsystem that reads input
// (the interface's EventSystem), so each frame starts with fresh input state.

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace vx {

class InputSystem : public Subsystem {
  public:
    void BeginFrame() override { Input::BeginFrame(); }
    void SceneUnloading() override { Input::SwallowHeldKeys(); }
};

}  // namespace vx
