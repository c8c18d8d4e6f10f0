#pragma once
// What the tutorial shows: the instruction banner, the tapping finger, the hints that point at the
// astronaut and pod buttons, the colony and the population target, the welcome panel and the
// galaxy's welcome hint. The tutorial manager and the other screens decide when.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Sequence.h"

namespace vx {
class AnimationPlayer;
class Text;
}  // namespace vx

class TutorialView : public vx::Component {
public:
    // Scene data.
    vx::Ref<vx::Text> m_defaultText;
    vx::Ref<vx::AnimationPlayer> m_defaultAnimator;  // on the banner's node; default clip pops it in
    vx::Ref<vx::GameObject> m_welcomeTutorial;
    vx::Ref<vx::AnimationPlayer> m_welcomeTutorialAnimator;  // default clip hides the panel
    vx::Ref<vx::GameObject> m_tutorialFingerObj;
    vx::Ref<vx::AnimationPlayer> m_tutorialFingerAnim;
    std::string m_tutorialFingerClip;  // loops; gives the loop length
    vx::Ref<vx::GameObject> m_tutorialAddAstronauts;
    vx::Ref<vx::GameObject> m_tutorialUpgradeShip;
    vx::Ref<vx::GameObject> m_tutorialHabitants;
    vx::Ref<vx::GameObject> m_tutorialPopulationTarget;
    vx::Ref<vx::GameObject> m_tutorialGalaxyWelcome;  // shown by the galaxy on the first visit
    vx::Ref<vx::AnimationPlayer> m_galaxyWelcomeAnimator;  // default clip hides the hint

    // Seconds of finger clip time the finger advances each rendered frame, frozen game or not.
    static constexpr float kFingerStep = 0.02f;
    static constexpr float kAstronautHintDelay = 0.1f;

    void ShowDefault(const std::string& str);
    void HideDefault();
    // A zero position leaves the finger where the scene placed it.
    void ShowFingerTap(const glm::vec3& position);
    void HideFinger();
    // Shows or hides the add-astronaut hint after a short delay.
    void SetAstronautTutorial(bool enabled);
    void SetShipUpgradeTutorial(bool enabled);
    void SetHabitantsTutorial(bool enabled);
    void SetPopulationTargetTutorial(bool enabled);
    void ShowWelcomeTutorial();
    void HideWelcomeTutorial();
    void ShowGalaxyTutorial();
    void HideGalaxyTutorial();

    // What shows now, for snapshots and tests.
    bool WelcomeShown() const;
    std::optional<std::string> Banner() const;
    bool FingerShown() const;
    // The shown hints by name: astronaut, shipUpgrade, habitants, populationTarget, galaxyWelcome.
    std::vector<std::string> ShownHints() const;

    void Update() override;

private:
    vx::Sequence DelayAstronaut(bool enabled);
    vx::Sequence HideWelcomeTutorialSequence();
    vx::Sequence HideGalaxyTutorialSequence();

    float m_fingerTimer = 0;
};
