#pragma once
// One entry of the capsule panel: a found capsule's icon on a background that shows whether it
// is the one on the rocket; a tap puts it on the rocket.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

struct BoxItem;
namespace vx {
class Image;
}

class UI_CapsuleButton : public vx::Component {
public:
    // Scene data.
    vx::Ref<vx::Image> m_bg;
    vx::Ref<vx::Image> m_image;
    glm::vec4 m_colorSelected{1};
    glm::vec4 m_colorNotSelected{1};

    // The capsule this button stands for (an entry of the vessel library); none on a locked
    // placeholder.
    BoxItem* Capsule = nullptr;

    void Initialize(BoxItem* capsule);
    // Button action.
    void Apply();
    void SetSelected(bool selected);
    bool Selected() const { return m_selected; }

private:
    bool m_selected = false;
};
