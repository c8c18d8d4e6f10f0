#pragma once
// The main screen's capsules button: the current capsule's icon and a badge that tells a new
// player the capsule panel exists.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vx {
class Image;
}

class ButtonCapsules : public vx::Component {
public:
    // Scene data.
    vx::Ref<vx::Image> m_capsuleImage;
    vx::Ref<vx::GameObject> m_notification;

    void UpdateIcon();
    void SetNotification(bool enabled);
    bool NotificationShown() const;

    void Start() override;
};
