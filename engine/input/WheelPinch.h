#pragma once
// Desktop stand-in for the two-finger pinch: each mouse-wheel notch plays a short synthetic pinch
// of two touches placed left and right of the cursor. Wheel away from the user (positive notches)
// spreads them (zoom in), towards the user brings them together. A notch moves each finger
// kTravelPerNotch pixels over kTravelPerNotch / kStepPerFrame frames; the pair appears with phase
// Began on the frame of the first notch (no movement yet), moves while travel remains, and ends
// with phase Ended one frame after the travel is used up. Notches that arrive while a pinch plays
// add to (or cancel) the remaining travel. Distances scale with the screen density above 96 dpi,
// so the gesture feels the same on a dense screen.

#include <vector>

#include "engine/input/Touch.h"

namespace vx {

class WheelPinch {
  public:
    static constexpr float kStartHalfDistance = 80.0f;  // px from the cursor to each finger
    static constexpr float kMinHalfDistance = 8.0f;     // fingers never cross
    static constexpr float kTravelPerNotch = 20.0f;     // px per finger per notch
    static constexpr float kStepPerFrame = 4.0f;        // px per finger per frame
    static constexpr int kFirstFingerId = 1000;         // apart from real fingers' ids

    // notches > 0 spreads; centre is the cursor; pxScale is max(1, dpi / 96).
    void AddNotches(float notches, glm::vec2 centre, float pxScale);
    // Advances one frame and appends this frame's touches (none or two) to out.
    void Step(std::vector<Touch>& out);
    bool Active() const { return m_phase != Phase::Idle || m_travel != 0.0f; }
    void Reset() { *this = WheelPinch(); }

  private:
    enum class Phase { Idle, Active };
    void Emit(std::vector<Touch>& out, TouchPhase phase, float moved) const;

    Phase m_phase = Phase::Idle;
    float m_travel = 0.0f;  // signed px per finger still to move
    float m_half = 0.0f;
    float m_scale = 1.0f;
    glm::vec2 m_centre{0.0f};
};

}  // namespace vx
