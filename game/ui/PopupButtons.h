#pragma once
// Buttons that open a popup by its type on a screen's manager, and that close the top popup.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/ui/Popup.h"

class BetterButton;
class PopupManager;

class PopupOpenButton : public vx::Component {
  public:
    // Scene data.
    Popup::Parent m_parent = Popup::Parent::Generic;
    Popup::Type m_popup = Popup::Type::Settings;

    void Open();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    vx::Ref<BetterButton> m_button;
    vx::Subscription m_clickSub;
};

class PopupCloseButton : public vx::Component {
  public:
    void Close();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    vx::Ref<PopupManager> m_popupManager;
    vx::Ref<BetterButton> m_button;
    vx::Subscription m_clickSub;
};
