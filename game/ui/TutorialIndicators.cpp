#include "game/ui/TutorialIndicators.h"

void TutorialIndicators::SetTap(vx::Transform* target) {
    m_tapTarget = target ? &target->gameObject() : nullptr;
}

void TutorialIndicators::HideTap() {
    m_tapTarget.Reset();
    if (m_tapIndicator) m_tapIndicator->SetActive(false);
}

vx::Transform* TutorialIndicators::TapTarget() const {
    return m_tapTarget ? &m_tapTarget->transform() : nullptr;
}
