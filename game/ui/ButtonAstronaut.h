#pragma once
// The shop button that sells astronauts: a tap buys one, holding keeps buying while the player
// can pay. It is interactable exactly when the player can pay and the solar system has room.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

class BetterButton;
class ButtonAnimation;
namespace vx {
class Text;
}

class ButtonAstronaut : public vx::Component, public vx::PointerHandler {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_priceContent;
    vx::Ref<vx::GameObject> m_counterContent;
    vx::Ref<vx::Text> m_astronautCountText;
    vx::Ref<vx::Text> m_astronautCostText;
    vx::Ref<vx::Text> m_fullText;

    // Bound to the press of the button's BetterButton.
    void StartAdd();
    // The press as the platform reports it (also on a dimmed button): plays the down clip only
    // when the button is interactable.
    void OnPointerDown(const vx::PointerEvent& e) override;
    // Release and click as the platform reports them, interactable or not.
    void OnPointerUp(const vx::PointerEvent& e) override;
    void OnPointerClick(const vx::PointerEvent& e) override;

    void InteractableCheck(float delta);
    void BuyAstronaut();
    // One more astronaut aboard for free (the purchase, and the hospital's gift).
    void AddAstronaut();
    void UpdateTexts();

    static float AstronautCost();
    // Astronauts bought since the program started (the run's statistics).
    static inline int BoughtThisRun = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    bool Interactable() const;
    vx::Sequence StartUpSequence();
    vx::Sequence Hold();
    vx::Sequence UglyHack();

    vx::Ref<BetterButton> m_button;
    vx::Ref<ButtonAnimation> m_buttonAnimation;
    vx::SequenceHandle m_holdRoutine;
    bool m_wasAbleToPurchase = false;
    bool m_holding = false;
    vx::Subscription m_coinSub;
};
