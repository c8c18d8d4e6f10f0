#pragma once
// The interface layer every scene shares: the HUD, the tutorial view, the death effect, the
// full-screen fade and the device back key.

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/flight/SpaceshipMaster.h"

class UI_HUD;
class UI_DeathEffect;
class TutorialView;
class FadeEffect;
class PausePage;

class UI_Generic : public vx::SingletonBehaviour<UI_Generic> {
public:
    // Found among the children when the object is created.
    UI_HUD* HUD() const { return m_hud.Get(); }
    UI_DeathEffect* DeathEffect() const { return m_deathEffect.Get(); }
    TutorialView* Tutorial() const { return m_tutorial.Get(); }
    ::PausePage* PausePage() const { return m_pausePage.Get(); }

    // Scene data.
    vx::Ref<FadeEffect> m_fadeFX;

    // What the device back key does now (none: nothing).
    static inline std::function<void()> OnBackButton;
    static void SetDefaultBackButton();
    static void OpenQuitDialog();

    void Fade(const glm::vec4& start, const glm::vec4& end, float time, bool leaveEnabled);
    void OnLaunch();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnGameOver(SpaceshipMaster::FlightEndCause cause, bool highscore);

    vx::Ref<UI_HUD> m_hud;
    vx::Ref<UI_DeathEffect> m_deathEffect;
    vx::Ref<TutorialView> m_tutorial;
    vx::Ref<::PausePage> m_pausePage;
    vx::Subscription m_gameOverSub;
};
