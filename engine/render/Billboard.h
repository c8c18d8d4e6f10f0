#pragma once
// Turns its object to face a camera every LateUpdate (stars, glows, labels in the world).
// For many identical sprites a billboard material is cheaper: it turns them at draw time.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

namespace vx {

enum class BillboardMode {
    ViewPlane,       // parallel to the camera's image plane: no distortion at the screen edges
    CameraPosition,  // pointed at the camera's position
};

class Billboard : public Component {
public:
    BillboardMode mode = BillboardMode::ViewPlane;
    Ref<Camera> camera;  // none: Camera::Main()

    void LateUpdate() override;
};

}  // namespace vx
