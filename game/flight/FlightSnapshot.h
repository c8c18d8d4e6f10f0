#pragma once
// Automation keys of the flight: flightState, podsLeft, maxPods, boostTimeLeft, boostTimeMax,
// totalScore, highscoreMade, lastBoostRank, coins, totalLaunchEarnings, endCause.

void RegisterFlightSnapshot();
