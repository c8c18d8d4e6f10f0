#pragma once
// The shop button that sells one more rocket stage, up to ten: a short build on the launch tower
// during which the player cannot fly or buy another.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "game/audio/AudioClipData.h"

class BetterButton;
namespace vx {
class Text;
}

class ButtonPod : public vx::Component, public vx::PointerHandler {
  public:
    // Scene data.
    vx::Ref<vx::Text> m_priceText;
    AudioClipData m_podPurchased;

    // Bound to the press of the button's BetterButton.
    void BuyPod();
    void OnPointerUp(const vx::PointerEvent& e) override;
    void OnPointerClick(const vx::PointerEvent& e) override;

    void CheckPrice(float delta);
    void UpdatePrice();
    static float PodCost();
    bool CanPurchasePod() const { return m_canPurchasePod; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    vx::Sequence PodSequence();
    vx::Sequence UglyHack();
    void HideWhenComplete();
    void AddPaidPod();
    void FinishPurchase(bool hideWhenComplete);

    vx::Ref<BetterButton> m_button;
    bool m_canPurchasePod = true;
    bool m_wasAbleToPurchase = false;
    // The build in progress: paid and waiting for the pod, or the pod added.
    enum class Build { None, Paid, Added };
    Build m_build = Build::None;
    vx::Subscription m_coinSub;
};
