#pragma once
// The tutorial's decisions: the start-up steps of each load of the solar-system scene (the
// welcome descent, the start without the shop, the round-start hints), the guided first launch
// that freezes the game until the player taps, the hints after a landing, and the flags that
// remember each step in the save.

#include "engine/core/Event.h"
#include "engine/core/Sequence.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/frame/PlayState.h"

class TutorialView;

class TutorialManager : public vx::SingletonBehaviour<TutorialManager> {
public:
    // True from the start of the welcome step until the manager next starts.
    static inline bool& FirstLaunchTime = PlayState::FirstLaunchGuided;
    static bool HasVisitedGalaxy();
    // True while the guided launch holds the game frozen for the player's tap.
    static bool WaitingForTap() { return s_waitingForTap; }

    // Timings of the welcome descent and the guided launch.
    static constexpr float kWelcomeHeight = 520.0f;
    static constexpr float kWelcomeSeconds = 7.5f;
    static constexpr float kFirstTapLeft = 0.6f;   // window left when "tap now" shows
    static constexpr float kSecondTapLeft = 0.35f; // window left when the second "tap" shows
    static constexpr float kFreezeDelay = 0.2f;    // from the banner to the freeze

    void OnFirstLaunch();
    void OnLanded();
    static void SetHasLanded();
    void ShowPopulationTargetTutorial();

    void DoWelcomeTutorial();
    void StartWithoutUI();
    void StartWithAstronautTutorial();
    void StartWithShipUpgradeTutorial();

    // Follows the launch and the touchdown for as long as it exists, enabled or not.
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    static TutorialView* View();
    vx::Sequence StartupSequence();
    vx::Sequence WelcomeTutorialSequence();
    vx::Sequence FirstLaunchSequence();
    vx::Sequence DelayPopulationTutorial();
    // Lets the player's tap through and holds the game still until it has fired a boost.
    vx::Sequence FreezeUntilTap();
    void EndFreeze();

    static inline bool s_waitingForTap = false;
    vx::Subscription m_launchSub, m_touchdownSub;
};
