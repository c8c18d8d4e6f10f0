#pragma once
// Hands the window's events of each frame to the input module (between the window, which polls
// them, and the input system, which applies them).

#include "engine/core/Engine.h"

class SdlEventBridge : public vx::Subsystem {
public:
    void BeginFrame() override;
};
