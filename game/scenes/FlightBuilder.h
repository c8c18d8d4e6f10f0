#pragma once
// Builders of the flight's controllers and interface in the current scene. The solar-system scene
// calls BuildFlightControllers first (before the rocket and planets exist is fine: the managers
// look them up on their first frame), then BuildFlightInterface.

class OperateManager;
class GameCugtas;
class UserInput;
class UI_Ingame;
class UI_Generic;

struct FlightSceneObjects {
    OperateManager* operate = nullptr;
    GameCugtas* round = nullptr;
    UserInput* input = nullptr;
    UI_Ingame* ingame = nullptr;
    UI_Generic* generic = nullptr;
};

// The state machine, the round controller, input, audio, haptics, ads, achievements, the
// tutorial manager, the two visitors and the seeded backdrop (sky, lights, stars, glows,
// background planets), each with its tuned settings. (The income manager is
// the scene's own: it must exist before the time manager.)
FlightSceneObjects BuildFlightControllers();
// The interface canvas: the in-flight screen (boost meter, full-screen tap button "main",
// landing-bonus label, game-over panel with "restart", main screen) and the shared screen (HUD,
// fade, death effect, tutorial view, pause page).
void BuildFlightInterface(FlightSceneObjects& objects);

namespace vx {
class Transform;
}
class PusherMeter;
// The flight's own widgets, for the screen builder that lays out the in-flight screen: the boost
// meter (follows the burning pod) and the full-screen tap button "main" with its tap-to-start
// label. Build the tap button first under the canvas, so every other control lies over it.
PusherMeter* BuildFlightBoostMeter(vx::Transform* canvas);
void BuildFlightTapButton(vx::Transform* canvas);
