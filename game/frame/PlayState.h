#pragma once
// The few facts about the running game that code on every level reads, kept below all of them:
// each is set by the level that owns it (the flight, the popups, the tutorial, the galaxy), which
// keeps its own name for it as a reference to the value here, so a reader below never includes
// the level above.

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace PlayState {

// The flight's state machine (OperateManager::State).
enum class Flight : int {
    WaitingForIgnition = 0,
    Igniting = 1,
    Flying = 2,
    Boosting = 3,
    Landing = 4,
    Landed = 5,
    Exploded = 6,
    Floating = 7,
};
inline Flight FlightState = Flight::WaitingForIgnition;  // OperateManager::_State

// From the ignition until the rocket lands, explodes or is given up.
inline bool FlightOnGoing() {
    return FlightState == Flight::Igniting || FlightState == Flight::Flying ||
           FlightState == Flight::Boosting || FlightState == Flight::Landing;
}

// A popup is on its way in or out: taps wait for it (PopupManager::IsPopupActing).
inline bool PopupActing = false;
// The guided first launch holds time and the sky still (TutorialManager::FirstLaunchTime).
inline bool FirstLaunchGuided = false;
// Astronauts aboard the rocket of the running solar system (AstronautManager::AstronautsInShip;
// they become the colony of the planet landed on).
inline int AstronautsInShip = 0;
// The galaxy's count of discovered solar systems, read from the save at every scene's start
// (GalaxySolarSystemManager::DiscoveredSolarSystems).
inline int DiscoveredSolarSystems = 1;
// From the first frame of "Init" until the next TimeManager has delivered the offline time: the
// first solar-system scene after an app launch (Initializer::StartingFresh).
inline bool StartingFresh = false;

// A drag on the flight's tap surface: previous minus current pointer position, px
// (MainInputButton::OnDrag; the planet landed on turns with it).
inline vx::Event<glm::vec2> Drag;

}  // namespace PlayState
