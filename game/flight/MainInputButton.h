#pragma once
// The invisible full-screen button of the in-flight screen: a tap is the game's one flight action
// (ignite, then boost) and a drag turns the planet the rocket has landed on.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/frame/PlayState.h"

class MainInputButton : public vx::Component {
  public:
    static inline vx::Event<> OnTap;
    // A tap on its way to the flight, before OnTap: a listener that takes it (the open capsule
    // panel closes) sets taken, and the tap goes no further.
    static inline vx::Event<bool&> OnTapOffered;
    // The tap goes on to the flight: the screens put their tutorial hints away.
    static inline vx::Event<> OnTapAccepted;
    // Previous minus current pointer position, px.
    static inline vx::Event<glm::vec2>& OnDrag = PlayState::Drag;

    // Settings.
    vx::Ref<vx::GameObject> m_textTapToStart;
    vx::Ref<vx::GameObject> m_hospitalInput;

    // Bound to the button's press (a boost must not wait for the release), drag-begin and drag
    // events.
    void Tap();
    void BeginDrag();
    void Drag();
    void SetTapToStartEnabled(bool enabled);
    void SetHospitalInputEnabled(bool enabled);

    void OnEnable() override;
    void OnDisable() override;

  private:
    glm::vec3 m_mouseDownPos{0};
    vx::Subscription m_launchSubscription;
};
