#pragma once
// The two doors of the galaxy ship: the launch button on the map (rank and coins decide it; the
// first trip is free) and the galaxy button of the solar-system screen, which shows a badge when
// a launch is possible.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

class BetterButton;
namespace vx {
class AnimationPlayer;
class Text;
class Image;
}  // namespace vx

class ButtonLaunchGalaxyShip : public vx::Component, public vx::PointerHandler {
  public:
    // Scene data.
    vx::Ref<vx::Text> m_priceText;
    vx::Ref<vx::GameObject> m_priceIcon;
    glm::vec4 m_availableColor{1, 1, 1, 1};
    glm::vec4 m_notAvailableColor{1.0f, 0.45f, 0.45f, 1};
    vx::Ref<vx::Text> m_levelReqText;
    vx::Ref<vx::GameObject> m_levelReqContent;
    vx::Ref<vx::Text> m_discoverText;
    vx::Ref<vx::GameObject> m_notification;
    vx::Ref<vx::GameObject> m_priceContent;
    vx::Ref<vx::AnimationPlayer> m_animation;

    bool Available() const { return m_available; }

    void CheckAvailability(float = 0);
    void Launch();

    void OnPointerDown(const vx::PointerEvent& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    vx::Sequence StartSequence_();

    vx::Ref<BetterButton> m_button;
    vx::Subscription m_coinSub;
    bool m_available = false;
};

class ButtonGalaxy : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_notification;
    vx::Ref<vx::AnimationPlayer> m_animation;
    bool m_shouldShowTutorial = false;

    void CheckGalaxyShipRequirements(float = 0);
    void GoToGalaxy();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    vx::Subscription m_coinSub;
};
