#pragma once
// The main screen before a launch: the shop (astronauts and pods), the galaxy and privacy
// controls, and the swap with the capsule selection panel.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/widgets/ShownByClips.h"

class ButtonAstronaut;
class ButtonCapsules;
class UI_CapsuleSelection;

class UI_Main : public vx::Component, public ShownByClips {
  public:
    // Scene data (and the clips and content of ShownByClips).
    vx::Ref<ButtonAstronaut> m_astronautButton;
    vx::Ref<ButtonCapsules> m_capsulesButton;
    vx::Ref<UI_CapsuleSelection> m_capsuleSelection;  // else found among the children

    bool m_capsuleSelectionEnabled = false;

    using ShownByClips::Hide;
    void Hide() { Hide(false); }
    void ShowCapsuleSelection();
    void HideCapsuleSelection();
    void Click_YinsiButton();
    UI_CapsuleSelection* CapsuleSelection() const { return m_capsuleSelection.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    vx::Subscription m_tapSub;
};
