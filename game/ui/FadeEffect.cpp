#include "game/ui/FadeEffect.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"

void FadeEffect::Awake() {
    // Hidden until a fade is asked for: the image would otherwise cover the screen.
    if (m_fadeImage) m_fadeImage->gameObject().SetActive(false);
}

void FadeEffect::Fade(const glm::vec4& start, const glm::vec4& end, float time, bool leaveEnabled) {
    if (m_routine.IsRunning()) StopSequence(m_routine);
    m_routine = StartSequence(FadeSequence(start, end, time, leaveEnabled));
}

vx::Sequence FadeEffect::FadeSequence(glm::vec4 start, glm::vec4 end, float time,
                                      bool leaveEnabled) {
    if (!m_fadeImage) co_return;
    m_fadeImage->gameObject().SetActive(true);
    // Real time: a fade must finish even while the game is paused.
    for (float t = 0; t<1.0f; t += time> 0 ? vx::Time::UnscaledDeltaTime() / time : 1.0f) {
        if (m_fadeImage) m_fadeImage->color = start + (end - start) * std::clamp(t, 0.0f, 1.0f);
        co_await vx::NextFrame{};
    }
    if (!m_fadeImage) co_return;
    m_fadeImage->color = end;
    if (!leaveEnabled) m_fadeImage->gameObject().SetActive(false);
}
