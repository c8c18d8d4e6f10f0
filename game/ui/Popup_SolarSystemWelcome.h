#pragma once
// The greeting in a newly founded solar system: its name, the year it was founded and the
// invention that comes with it.

#include "engine/core/GameObject.h"
#include "game/frame/GameSave.h"
#include "game/ui/Popup.h"

namespace vx {
class Text;
}

class Popup_SolarSystemWelcome : public Popup {
  public:
    // Scene data.
    vx::Ref<vx::Text> m_nameText, m_yearText, m_inventionText;
    vx::Ref<vx::GameObject> m_inventionParent;

    void Initialize(const GameSave::SolarSystemData& data);
    void Accept();
};
