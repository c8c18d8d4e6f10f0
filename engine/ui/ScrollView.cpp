/*
 * Scrolls the content by moving its anchored position; the gap between the two top edges in canvas
 * space is the record of where the list stands. Drag, wheel, glide and direct positioning all go
 * through ScrollBy, which asks Range for the current limits and clamps the move. Drag events build
 * up m_velocity, and Update spends it once the drag is over. Without content or a viewport
 * rectangle Range fails and nothing moves.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"

namespace vx {

namespace {
constexpr float kStopSpeed = 1.0f;  // canvas units per second
}

void ScrollView::Awake() {
    if (!viewport) viewport = GetComponent<RectTransform>();
    if (viewport && !viewport->GetComponent<RectMask>())
        viewport->gameObject().AddComponent<RectMask>();
}

bool ScrollView::Range(float& offset, float& maxOffset) const {
    RectTransform* view = viewport ? viewport : GetComponent<RectTransform>();
    if (!content || !view) return false;
    const UiRect v = view->CanvasRect(), c = content->CanvasRect();
    // Canvas y grows upward, so a positive offset means the content's top is above the viewport's.
    // Content 1000 high in a viewport of 400 may go from 0 to 600; content that fits gets a range
    // of 0.
    offset = c.max.y - v.max.y;
    maxOffset = std::max(0.0f, c.Size().y - v.Size().y);
    return true;
}

void ScrollView::ScrollBy(float dy) {
    float offset = 0, maxOffset = 0;
    if (!Range(offset, maxOffset) || !std::isfinite(dy)) return;
    const float target = std::clamp(offset + dy, 0.0f, maxOffset);
    float move = target - offset;
    if (move == 0.0f) return;
    // The content's anchored position is in its parent's units, which may be scaled.
    if (Transform* parent = content->transform().Parent()) {
        // The length of the parent's y axis in canvas space is its vertical scale: at 2, a canvas
        // move of 30 becomes 15 parent units. The check below keeps a collapsed parent from
        // dividing by zero.
        const float sy = glm::length(glm::vec2(PlacementOf(parent->gameObject()).toCanvas[1]));
        if (sy > 1e-6f) move /= sy;
    }
    content->SetAnchoredPosition(content->AnchoredPosition() + glm::vec2(0.0f, move));
}

float ScrollView::VerticalNormalizedPosition() const {
    float offset = 0, maxOffset = 0;
    if (!Range(offset, maxOffset) || maxOffset <= 0.0f) return 0.0f;
    return std::clamp(offset / maxOffset, 0.0f, 1.0f);
}

void ScrollView::SetVerticalNormalizedPosition(float t) {
    float offset = 0, maxOffset = 0;
    if (!Range(offset, maxOffset) || !std::isfinite(t)) return;
    ScrollBy(std::clamp(t, 0.0f, 1.0f) * maxOffset - offset);
    m_velocity = 0.0f;
}

void ScrollView::OnPointerBeginDrag(const PointerEvent&) {
    m_dragging = true;
    m_velocity = 0.0f;
}

void ScrollView::OnPointerDrag(const PointerEvent& e) {
    const float dy = e.delta.y / Canvas::ScaleFactor();
    ScrollBy(dy);
    const float dt = Time::UnscaledDeltaTime();
    // Averaging with the previous value evens out jumpy pointer steps: from rest, a steady 800
    // units per second reads 400, then 600, then 700.
    if (dt > 0.0f) m_velocity = 0.5f * m_velocity + 0.5f * (dy / dt);
}

void ScrollView::OnPointerEndDrag(const PointerEvent&) {
    m_dragging = false;
    if (!inertia) m_velocity = 0.0f;
}

void ScrollView::Update() {
    const float dt = Time::UnscaledDeltaTime();
    float offset = 0, maxOffset = 0;
    if (!Range(offset, maxOffset)) return;
    // Content that shrank or a parent that moved: stay inside the allowed range.
    if (offset < 0.0f || offset > maxOffset) ScrollBy(0.0f);

    if (const float wheel = Input::MouseScrollDelta(); wheel != 0.0f && !m_dragging) {
        const auto hits = EventSystem::RaycastAll(Input::MousePosition());
        if (!hits.empty() && hits.front().gameObject->transform().IsChildOf(&transform())) {
            ScrollBy(-wheel * wheelSensitivity);
            m_velocity = 0.0f;
        }
    }
    if (m_dragging || !inertia || dt <= 0.0f) return;
    if (std::fabs(m_velocity) < kStopSpeed) {
        m_velocity = 0.0f;
        return;
    }
    ScrollBy(m_velocity * dt);
    if (Range(offset, maxOffset) &&
        ((offset <= 0.0f && m_velocity < 0.0f) || (offset >= maxOffset && m_velocity > 0.0f)))
        m_velocity = 0.0f;  // ran into an end
    // Raising to dt makes the slowdown independent of frame rate: two steps of 0.5 s keep about
    // 0.367 each, 0.135 together.
    m_velocity *= std::pow(decelerationRate, dt);
}

}  // namespace vx
