#pragma once
// The interface root of the solar-system scene: the in-flight widgets (boost meter, tap button,
// landing-bonus label), what follows a flight (the game-over screen), and the two exits from the
// scene: restart and travel to the galaxy.

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/flight/SpaceshipMaster.h"

class PusherMeter;
class MainInputButton;
class UI_LandingBonus;
class UI_Main;
class UI_GameOver;
namespace vx {
class Canvas;
class RectTransform;
}  // namespace vx

class UI_Ingame : public vx::SingletonBehaviour<UI_Ingame> {
public:
    // Found among the children when the object is created.
    PusherMeter* BoostMeter() const { return m_boostMeter.Get(); }
    ::MainInputButton* MainInputButton() const { return m_mainInputButton.Get(); }
    UI_LandingBonus* LandingBonus() const { return m_landingBonus.Get(); }

    // Scene data.
    vx::Ref<UI_Main> m_uiMain;
    vx::Ref<UI_GameOver> m_uiGameOver;

    SpaceshipMaster::FlightEndCause EndCause() const { return m_endCause; }

    void OnLaunch();
    glm::vec2 GetCanvasPositionFromWorld(const glm::vec3& position) const;
    void Restart();
    void LoadGalaxy();
    void TakeScreenshot();
    void OpenHospital();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnGameOver(SpaceshipMaster::FlightEndCause cause, bool highscore);
    vx::Sequence StartupSequence();
    vx::Sequence WaitAndRestart();
    vx::Sequence WaitAndLoadGalaxy();

    vx::Ref<PusherMeter> m_boostMeter;
    vx::Ref<::MainInputButton> m_mainInputButton;
    vx::Ref<UI_LandingBonus> m_landingBonus;
    vx::Ref<vx::Canvas> m_canvas;
    vx::Ref<vx::RectTransform> m_canvasRect;
    SpaceshipMaster::FlightEndCause m_endCause = SpaceshipMaster::FlightEndCause::None;
    bool m_restarting = false;
    vx::Subscription m_gameOverSub;
};
