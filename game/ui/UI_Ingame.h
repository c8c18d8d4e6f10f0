#pragma once
// The interface root of the solar-system scene: the in-flight widgets (boost meter, flight score,
// tap button, landing-bonus label), the scene's popup manager, the main screen with the shop and
// the game-over screen. It decides what follows a flight and runs the two exits from the scene:
// restart and travel to the galaxy.

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/ui/Popup.h"

class PusherMeter;
class MainInputButton;
class UI_LandingBonus;
class UI_Main;
class UI_GameOver;
class ScoreDisplay;
class PopupManager;
namespace vx {
class Canvas;
class RectTransform;
}  // namespace vx

class UI_Ingame : public vx::SingletonBehaviour<UI_Ingame> {
  public:
    // Found among the children when the object is created (the manager on this object).
    PusherMeter* BoostMeter() const { return m_boostMeter.Get(); }
    ::MainInputButton* MainInputButton() const { return m_mainInputButton.Get(); }
    UI_LandingBonus* LandingBonus() const { return m_landingBonus.Get(); }
    ::ScoreDisplay* ScoreDisplay() const { return m_scoreDisplay.Get(); }
    ::PopupManager* PopupManager() const { return m_popupManager.Get(); }
    // The popups of this screen, by type (null when the scene has none of that type).
    Popup* PopupSolarSystemWelcome() const { return PopupOfType(Popup::Type::SolarSystemWelcome); }
    Popup* PopupLostAstronauts() const { return PopupOfType(Popup::Type::LostAstronauts); }
    Popup* Hospital() const { return PopupOfType(Popup::Type::Hospital); }

    // Scene data.
    vx::Ref<UI_Main> m_uiMain;
    vx::Ref<UI_GameOver> m_uiGameOver;
    // The pause control: on screen only while a flight is under way.
    vx::Ref<vx::GameObject> m_pauseButton;

    SpaceshipMaster::FlightEndCause EndCause() const { return m_endCause; }
    // A restart or the way to the galaxy has begun.
    bool IsLeaving() const { return m_leaving; }

    void OnLaunch();
    glm::vec2 GetCanvasPositionFromWorld(const glm::vec3& position) const;
    void Restart();
    void LoadGalaxy();
    void TakeScreenshot();
    void OpenHospital();
    void OpenPause();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    Popup* PopupOfType(Popup::Type type) const;
    void OnGameOver(SpaceshipMaster::FlightEndCause cause, bool highscore);
    vx::Sequence StartupSequence();
    vx::Sequence WaitAndRestart();
    vx::Sequence WaitAndLoadGalaxy();

    vx::Ref<PusherMeter> m_boostMeter;
    vx::Ref<::MainInputButton> m_mainInputButton;
    vx::Ref<UI_LandingBonus> m_landingBonus;
    vx::Ref<::ScoreDisplay> m_scoreDisplay;
    vx::Ref<::PopupManager> m_popupManager;
    vx::Ref<vx::Canvas> m_canvas;
    vx::Ref<vx::RectTransform> m_canvasRect;
    SpaceshipMaster::FlightEndCause m_endCause = SpaceshipMaster::FlightEndCause::None;
    bool m_leaving = false;
    vx::Subscription m_gameOverSub, m_landingBonusSub;
    // From Awake, as the flight's calls reached it while disabled too.
    vx::Subscription m_launchSub, m_meterSub, m_windowGoneSub, m_hospitalSub;
};
