#pragma once
// A piece of a dropped pod tumbling away. It never comes at the camera: its drift toward the
// camera is taken away when it falls off, and a piece that still gets close to the camera's
// eye (a rocket that had turned toward the camera, a shake) is hidden before it can fill the
// view.

#include "engine/core/Component.h"

class DroppedPiece : public vx::Component {
  public:
    // Nearer than this to the main camera (along its view) a piece is hidden: at the flight's
    // viewing distance of 30 a pod fills a tenth of the view, at 6 half of it.
    static constexpr float kMinCameraDistance = 8.0f;

    void Update() override;
};
