#pragma once
// Button sounds, and the two switches of the settings: sound on/off and vibration on/off.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"
#include "game/audio/AudioClipData.h"

class BetterButton;

// Plays a sound when its interactable button is pressed and when it is released.
class ButtonAudio : public vx::Component, public vx::PointerHandler {
  public:
    // Scene data.
    AudioClipData m_downAudio;
    AudioClipData m_upAudio;

    void Awake() override;
    void OnPointerDown(const vx::PointerEvent& e) override;
    void OnPointerUp(const vx::PointerEvent& e) override;

  private:
    void Play(const AudioClipData& clip) const;

    vx::Ref<BetterButton> m_button;
};

class ButtonToggleAudio : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_contentEnabled;
    vx::Ref<vx::GameObject> m_contentDisabled;

    void Toggle();
    void Start() override;

  private:
    void ShowState(bool soundOn);
};

class ButtonToggleHaptics : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_contentEnabled;
    vx::Ref<vx::GameObject> m_contentDisabled;

    void Toggle();
    void Start() override;

  private:
    void ShowState(bool enabled);
};
