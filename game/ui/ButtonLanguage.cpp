/*
 * Sets the interface language and shows the marker when m_language is the current one.
 */
#include "game/ui/ButtonLanguage.h"

void ButtonLanguage::Choose() {
    InterfaceLanguage::Choose(m_language);
    Refresh();
}

void ButtonLanguage::OnEnable() {
    m_changed = vx::Subscription(InterfaceLanguage::OnChanged, [this] { Refresh(); });
    // Catches a language change made while this was disabled and unsubscribed.
    Refresh();
}

void ButtonLanguage::OnDisable() {
    m_changed.Reset();
}

void ButtonLanguage::Refresh() {
    if (vx::GameObject* marker = m_selectedMarker.Get())
        marker->SetActive(InterfaceLanguage::Current() == m_language);
}
