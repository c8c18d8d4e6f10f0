#pragma once
// One choice of the settings' language switch (中文 / English): a tap makes it the interface
// language at once; its marker shows while it is the language in use.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/localization/InterfaceLanguage.h"

class ButtonLanguage : public vx::Component {
  public:
    // Scene data.
    InterfaceLanguage::Language m_language = InterfaceLanguage::Language::Chinese;
    vx::Ref<vx::GameObject> m_selectedMarker;

    void Choose();

    void OnEnable() override;
    void OnDisable() override;

  private:
    void Refresh();
    vx::Subscription m_changed;
};
