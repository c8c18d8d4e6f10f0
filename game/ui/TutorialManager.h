#pragma once
// The guided first rounds: what the flight tells the tutorial, and the flags it keeps.

#include "engine/core/SingletonBehaviour.h"

class TutorialManager : public vx::SingletonBehaviour<TutorialManager> {
public:
    // True from the start of the welcome step until the manager next starts.
    static inline bool FirstLaunchTime = false;
    static bool HasVisitedGalaxy();

    void OnFirstLaunch();
    static void AddRoundWithoutAstronauts();
    void OnLanded();
    static void SetHasLanded();
    void ShowPopulationTargetTutorial();
};
