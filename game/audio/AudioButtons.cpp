/*
 * Plays press and release sounds for a button, and drives the sound and vibration switches. Each
 * switch shows one of two nodes: Start picks it from the current setting, and Toggle flips the
 * setting and the nodes together. ButtonAudio finds its button once in Awake but asks whether it
 * is interactable at each event.
 */
#include "game/audio/AudioButtons.h"

#include "game/audio/AudioManager.h"
#include "game/audio/HapticsManager.h"
#include "game/widgets/BetterButton.h"
#include "game/widgets/UiNodes.h"

void ButtonAudio::Awake() {
    m_button = GetComponent<BetterButton>();
}

void ButtonAudio::Play(const AudioClipData& clip) const {
    // A control without a BetterButton counts as always pressable.
    const bool interactable = !m_button ? true : m_button->Interactable();
    if (!interactable || !clip.IsValid()) return;
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(clip);
}

void ButtonAudio::OnPointerDown(const vx::PointerEvent&) {
    Play(m_downAudio);
}

void ButtonAudio::OnPointerUp(const vx::PointerEvent&) {
    Play(m_upAudio);
}

void ButtonToggleAudio::Start() {
    ShowState(!AudioManager::IsSFXMuted());
}

void ButtonToggleAudio::ShowState(bool soundOn) {
    SetNodeShown(m_contentEnabled, soundOn);
    SetNodeShown(m_contentDisabled, !soundOn);
}

void ButtonToggleAudio::Toggle() {
    const bool wasMuted = AudioManager::IsSFXMuted();
    // The old muted flag equals the new sound-on state, so it is passed without negation.
    ShowState(wasMuted);
    // A live manager mutes the sources and saves; without one only the saved flag changes, and the
    // next manager applies it in its Start.
    if (AudioManager* audio = AudioManager::Instance())
        audio->SetSFXMuted(!wasMuted);
    else
        AudioManager::SaveSFXMuted(!wasMuted);
}

void ButtonToggleHaptics::Start() {
    ShowState(HapticsManager::HapticsEnabled);
}

void ButtonToggleHaptics::ShowState(bool enabled) {
    SetNodeShown(m_contentEnabled, enabled);
    SetNodeShown(m_contentDisabled, !enabled);
}

void ButtonToggleHaptics::Toggle() {
    const bool enabled = !HapticsManager::HapticsEnabled;
    ShowState(enabled);
    HapticsManager::SetHapticsEnabled(enabled);
}
