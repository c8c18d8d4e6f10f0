#pragma once
// The main screen before a launch: the shop (astronauts and pods), the galaxy and privacy
// controls, and the swap with the capsule selection panel.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class ButtonAstronaut;
namespace vx {
class AnimationPlayer;
}

class UI_Main : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::AnimationPlayer> m_animator;
    std::string m_appearClip;
    std::string m_disappearClip;
    vx::Ref<vx::GameObject> m_content;  // hidden with the screen when there are no clips
    vx::Ref<ButtonAstronaut> m_astronautButton;
    vx::Ref<vx::GameObject> m_capsulesButton;

    bool m_capsuleSelectionEnabled = false;

    void Show();
    void Hide() { Hide(false); }
    void Hide(bool instant);
    bool IsHidden() const { return m_hidden; }
    void ShowCapsuleSelection();
    void HideCapsuleSelection();
    void Click_YinsiButton();

    void Start() override;

  private:
    bool m_hidden = false;
};
