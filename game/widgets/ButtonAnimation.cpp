/*
 * Plays the down clip on a press and the up clip on a release while the button beside it is
 * interactable. PlayDown and PlayUp skip that check, leaving the decision to the caller.
 */
#include "game/widgets/ButtonAnimation.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "game/widgets/BetterButton.h"

void ButtonAnimation::SetClips(vx::AnimationPlayer* animator,
                               std::shared_ptr<const vx::AnimationClip> down,
                               std::shared_ptr<const vx::AnimationClip> up) {
    m_animator = animator;
    m_downClip = std::move(down);
    m_upClip = std::move(up);
    if (!animator) return;
    if (m_downClip) animator->AddClip(m_downClip);
    if (m_upClip) animator->AddClip(m_upClip);
}

void ButtonAnimation::Start() {
    m_button = GetComponent<BetterButton>();
    // Passes the scene's own fields back in to register the clips; the parameters are copies, so
    // moving them into the same fields loses nothing.
    SetClips(m_animator.Get(), m_downClip, m_upClip);
}

void ButtonAnimation::OnEnable() {
    // A button that was hidden mid-press comes back in its resting pose.
    if (m_animator && m_downClip) m_downClip->Apply(m_animator->gameObject(), 0.0f);
}

bool ButtonAnimation::ButtonInteractable() const {
    // The button is found in Start, so until then pointer events play nothing.
    return m_button && m_button->Interactable();
}

void ButtonAnimation::Play(const std::shared_ptr<const vx::AnimationClip>& clip) {
    // Clips are played by their own name, the one they were registered under.
    if (m_animator && clip) m_animator->Play(clip->Name());
}

void ButtonAnimation::PlayDown() {
    Play(m_downClip);
}

void ButtonAnimation::PlayUp() {
    Play(m_upClip);
}

void ButtonAnimation::OnPointerDown(const vx::PointerEvent&) {
    if (ButtonInteractable()) PlayDown();
}

void ButtonAnimation::OnPointerUp(const vx::PointerEvent&) {
    if (ButtonInteractable()) PlayUp();
}
