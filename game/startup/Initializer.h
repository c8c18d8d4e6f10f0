#pragma once
// The entry object of every scene: start-up bookkeeping in its creation step, the scene's seed on
// its first frame, and (in "Init") the offline-time measurement and the hop to "SolarSystem".

#include "engine/core/Component.h"
#include "game/frame/GameLocation.h"
#include "game/frame/PlayState.h"

class Initializer : public vx::Component {
public:
    GameLocation m_location = GameLocation::Initializer;

    // The location of the scene that is running.
    static inline GameLocation Location = GameLocation::Initializer;
    // True from the first frame of "Init" until the next TimeManager has delivered the offline
    // time: it marks the first solar-system scene after an app launch.
    static inline bool& StartingFresh = PlayState::StartingFresh;
    static void OnFreshLoadFinished() { StartingFresh = false; }

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    double m_lastStampTime = 0;
};
