/*
 * Flips the hidden flag and plays the matching clip, or switches the content when there is none.
 */
#include "game/widgets/ShownByClips.h"

#include "engine/animation/AnimationPlayer.h"

void ShownByClips::Show() {
    if (!m_hidden) return;
    // When a clip plays, the content is not activated here, so the clip must make it visible
    // itself.
    if (m_animator && !m_appearClip.empty())
        m_animator->Play(m_appearClip);
    else if (m_content)
        m_content->SetActive(true);
    m_hidden = false;
}

void ShownByClips::Hide(bool instant) {
    if (m_hidden) return;
    if (m_animator && !m_disappearClip.empty()) {
        if (instant) {
            m_animator->StopAtEnd(m_disappearClip);
        } else {
            m_animator->Play(m_disappearClip);
        }
    } else if (m_content) {
        m_content->SetActive(false);
    }
    m_hidden = true;
}
