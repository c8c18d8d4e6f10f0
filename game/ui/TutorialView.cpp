#include "game/ui/TutorialView.h"

namespace {
void SetShown(const vx::Ref<vx::GameObject>& node, bool shown) {
    if (node) node->SetActive(shown);
}
}  // namespace

void TutorialView::ShowDefault(const std::string&) {}
void TutorialView::HideDefault() {}
void TutorialView::ShowFingerTap(const glm::vec3&) {}
void TutorialView::HideFinger() {}
void TutorialView::SetAstronautTutorial(bool enabled) {
    SetShown(m_tutorialAddAstronauts, enabled);
}
void TutorialView::SetShipUpgradeTutorial(bool enabled) {
    SetShown(m_tutorialUpgradeShip, enabled);
}
void TutorialView::SetHabitantsTutorial(bool enabled) {
    SetShown(m_tutorialHabitants, enabled);
}
void TutorialView::SetPopulationTargetTutorial(bool enabled) {
    SetShown(m_tutorialPopulationTarget, enabled);
}
