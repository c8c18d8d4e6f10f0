#pragma once
// Shows the variant of an object made for the platform the game runs on.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PlatformSpecificObject : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_iosObject;
    vx::Ref<vx::GameObject> m_androidObject;

    // The desktop build is no Android device, so it shows the other variant.
    static bool RunningOnAndroid() { return false; }

    void Start() override;
};
