#pragma once
// Scene-wide pointer tracking: presses, clicks, releases and drags as static events (mainly for
// the galaxy map), and the global input switch that scripted moments use to block the player.

#include <functional>
#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/SingletonBehaviour.h"

class UserInput : public vx::SingletonBehaviour<UserInput> {
  public:
    static inline bool Enabled = true;
    static void SetEnabled(bool enabled) { Enabled = enabled; }
    static int TouchCount();

    static inline vx::Event<> OnDown;
    static inline vx::Event<glm::vec2> OnClick;
    static inline vx::Event<> OnUp;
    static inline vx::Event<glm::vec2> OnScreenDrag;
    static inline vx::Event<glm::vec3, glm::vec3> OnWorldDrag;  // (from, to)
    // Set by the galaxy camera while it exists: the world point under a screen point, false
    // while world drags are not wanted (the galaxy ship is flying). Unset: no world drags.
    static inline std::function<bool(glm::vec2, glm::vec3&)> WorldDragRaycast;

    // Setting: pointer travel in pixels from the press point that makes a press a drag.
    float DragThreshold = 15;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Also called by Start; exposed so the density rule can be checked without a screen.
    static float ScaledDragThreshold(float threshold, float dpi);

  private:
    void ClearPress();
    bool PointerActive() const;  // held, pressed or released this frame, or a press not yet cleared

    bool m_down = false;
    bool m_wasDown = false;
    bool m_dragged = false;
    glm::vec2 m_downPos{0};
    glm::vec2 m_prevPos{0};
    float m_defaultDPI = 96;
};
