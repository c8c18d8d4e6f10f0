#pragma once
// The press and release animation of a button (it squashes down and springs back).

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

class BetterButton;
namespace vx {
class AnimationClip;
class AnimationPlayer;
}  // namespace vx

class ButtonAnimation : public vx::Component, public vx::PointerHandler {
  public:
    // Scene data.
    vx::Ref<vx::AnimationPlayer> m_animator;
    std::shared_ptr<const vx::AnimationClip> m_downClip;
    std::shared_ptr<const vx::AnimationClip> m_upClip;

    // Stores the player and registers each given clip with it under the clip's own name.
    void SetClips(vx::AnimationPlayer* animator, std::shared_ptr<const vx::AnimationClip> down,
                  std::shared_ptr<const vx::AnimationClip> up);
    // Also played by the shop buttons, which decide themselves when a dimmed button moves.
    void PlayDown();
    void PlayUp();

    void OnEnable() override;
    void Start() override;
    void OnPointerDown(const vx::PointerEvent& e) override;
    void OnPointerUp(const vx::PointerEvent& e) override;

  private:
    bool ButtonInteractable() const;
    void Play(const std::shared_ptr<const vx::AnimationClip>& clip);

    vx::Ref<BetterButton> m_button;
};
