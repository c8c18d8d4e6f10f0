/*
 * Turns wheel notches into a synthetic two-finger pinch, one frame at a time. AddNotches only
 * banks signed travel; Step spends it in bounded amounts and appends the finger pair through Emit.
 * The phase and the remaining travel together decide whether the pair begins, moves or ends.
 */
#include "engine/input/WheelPinch.h"

#include <algorithm>
#include <cmath>

namespace vx {

void WheelPinch::AddNotches(float notches, glm::vec2 centre, float pxScale) {
    if (!std::isfinite(notches) || notches == 0.0f) return;
    if (m_phase == Phase::Idle) {
        // A new pinch starts around the cursor; a running one keeps its centre so it does not jump.
        m_centre = centre;
        m_scale = std::max(1.0f, pxScale);
    }
    // At scale 1 one notch banks 20 px, which Step spends as 4 px on each of five frames.
    m_travel += notches * kTravelPerNotch * m_scale;
}

void WheelPinch::Emit(std::vector<Touch>& out, TouchPhase phase, float moved) const {
    Touch left{kFirstFingerId, m_centre - glm::vec2(m_half, 0.0f), glm::vec2(-moved, 0.0f), phase};
    Touch right{kFirstFingerId + 1, m_centre + glm::vec2(m_half, 0.0f), glm::vec2(moved, 0.0f),
                phase};
    out.push_back(left);
    out.push_back(right);
}

void WheelPinch::Step(std::vector<Touch>& out) {
    if (m_phase == Phase::Idle) {
        if (m_travel == 0.0f) return;
        m_phase = Phase::Active;
        m_half = kStartHalfDistance * m_scale;
        Emit(out, TouchPhase::Began, 0.0f);
        return;
    }
    if (m_travel == 0.0f) {
        Emit(out, TouchPhase::Ended, 0.0f);
        m_phase = Phase::Idle;
        return;
    }
    const float step = kStepPerFrame * m_scale;
    const float wanted = std::clamp(m_travel, -step, step);
    m_travel -= wanted;
    // Snaps float residue to zero, because Step ends the pinch only on an exact zero.
    if (std::fabs(m_travel) < 1e-3f) m_travel = 0.0f;
    // Travel is spent even at the minimum spacing: at scale 1, a half of 10 with wanted -4 stops
    // at 8, so moved is -2, and further inward frames report Stationary.
    const float newHalf = std::max(kMinHalfDistance * m_scale, m_half + wanted);
    const float moved = newHalf - m_half;
    m_half = newHalf;
    Emit(out, moved == 0.0f ? TouchPhase::Stationary : TouchPhase::Moved, moved);
}

}  // namespace vx
