/*
 * Plays the appear or disappear clip when the hidden flag flips; a repeated call returns early,
 * and without a player or a clip name only the flag changes.
 */
#include "game/ui/UI_HUD.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"

void UI_HUD::Show() {
    if (!m_hidden) return;
    if (m_animator && !m_appearClip.empty()) m_animator->Play(m_appearClip);
    m_hidden = false;
}

void UI_HUD::Hide(bool instant) {
    if (m_hidden) return;
    if (m_animator && !m_disappearClip.empty()) {
        if (instant) {
            m_animator->StopAtEnd(m_disappearClip);
        } else {
            m_animator->Play(m_disappearClip);
        }
    }
    m_hidden = true;
}
