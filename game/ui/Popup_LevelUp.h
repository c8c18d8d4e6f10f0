#pragma once
// The rank-up notice with the new rank's title.

#include "engine/core/GameObject.h"
#include "game/ui/Popup.h"

namespace vx {
class Text;
}

class Popup_LevelUp : public Popup {
  public:
    // Scene data.
    vx::Ref<vx::Text> m_titleText;

    void Initialize();
};
