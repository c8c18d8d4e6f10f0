#pragma once
// The tutorial's banner, finger and hint nodes.

#include <glm/glm.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class TutorialView : public vx::Component {
public:
    // Scene data.
    vx::Ref<vx::GameObject> m_tutorialAddAstronauts;
    vx::Ref<vx::GameObject> m_tutorialUpgradeShip;
    vx::Ref<vx::GameObject> m_tutorialHabitants;
    vx::Ref<vx::GameObject> m_tutorialPopulationTarget;

    void ShowDefault(const std::string& str);
    void HideDefault();
    void ShowFingerTap(const glm::vec3& position);
    void HideFinger();
    void SetAstronautTutorial(bool enabled);
    void SetShipUpgradeTutorial(bool enabled);
    void SetHabitantsTutorial(bool enabled);
    void SetPopulationTargetTutorial(bool enabled);
};
