#include "game/ui/ColorFadeEffect.h"

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
glm::vec4 Lerp(const glm::vec4& a, const glm::vec4& b, float t) {
    return a + (b - a) * t;
}
}  // namespace

void ColorFadeEffect::OnEnable() {
    if (m_initStartColor) m_color = m_startColor;
    if (m_startOnEnable) StartSequence();
}

void ColorFadeEffect::StartSequence() {
    StopAllSequences();
    Component::StartSequence(ColorChangeSequence());
}

float ColorFadeEffect::Step() const {
    // A zero fade time would never advance: treat it as an instant change.
    return m_fadeTime > 0 ? vx::Time::DeltaTime() / m_fadeTime : 1.0f;
}

vx::Sequence ColorFadeEffect::ColorChangeSequence() {
    m_active = true;
    for (float t = 0; t < 1.0f; t += Step()) {
        m_color = Lerp(m_startColor, m_endColor, t);
        co_await vx::NextFrame{};
    }
    m_color = m_endColor;
    if (!m_pingPong) {
        m_active = false;
        // Sequences resume after the frame step, which painted the previous colour: paint the
        // exact end colour once more before the effect goes still.
        Paint();
        co_return;
    }
    for (float t = 0; t < 1.0f; t += Step()) {
        m_color = Lerp(m_endColor, m_startColor, t);
        co_await vx::NextFrame{};
    }
    StartSequence();
}

void ColorFadeEffect::Update() {
    if (m_active) Paint();
}

void ColorFadeEffect::Paint() {
    for (const auto& s : m_sprites)
        if (s) s->color = m_color;
    for (const auto& i : m_images)
        if (i) i->color = m_color;
    for (const auto& t : m_texts)
        if (t) t->color = m_color;
}
