/*
 * Turns the state of the primary pointer into calls on PointerHandler components. Once a frame
 * BeginFrame samples the mouse and runs either Press, or Move and then Release. Press chooses a
 * press target and a drag target and keeps them as references; later steps resolve these again
 * through Alive, because handlers may destroy or deactivate objects between events. RaycastAll
 * finds the interface under a point, and PressTargetAt weighs that against the scene. The drag
 * threshold and the selection are file-level state, shared by all instances.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTraversal.h"

namespace vx {

namespace {

EventSystem* g_current = nullptr;
float g_threshold96 = 10.0f;
Ref<GameObject> g_selected;

enum class Kind { Press, Drag };

// The return value decides, not the pointer: handler can be non-null for a component that is
// disabled or declines this kind.
bool Accepts(Component* c, Kind kind, PointerHandler*& handler) {
    handler = ComponentCast<PointerHandler>(c);
    if (!handler || c->Life().destroyed || !c->IsActiveAndEnabled()) return false;
    return kind == Kind::Press ? handler->AcceptsPress() : handler->AcceptsDrag();
}

// The nearest object from start upwards (up to its canvas) with a handler of that kind.
GameObject* FindTarget(GameObject* start, Kind kind) {
    // The root canvas's own components are examined before the walk stops there. A scene object
    // outside a canvas is searched up to the top of its hierarchy.
    for (Transform* t = start ? &start->transform() : nullptr; t; t = t->Parent()) {
        GameObject& go = t->gameObject();
        for (const auto& c : go.Components()) {
            PointerHandler* h = nullptr;
            if (Accepts(c.get(), kind, h)) return &go;
        }
        if (Canvas* canvas = go.GetComponent<Canvas>(); canvas && canvas->IsRoot()) break;
    }
    return nullptr;
}

// Calls fn on each component of the target that accepts the kind, not just the first. Acceptance
// is asked again right before each call, so a component that an earlier handler disabled is
// skipped.
template <class Fn>
void Send(GameObject* target, Kind kind, Fn&& fn) {
    if (!target || target->IsDestroyed() || !target->ActiveInHierarchy()) return;
    // Copy: a handler may add components or destroy the object.
    std::vector<Component*> comps;
    for (const auto& c : target->Components()) comps.push_back(c.get());
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (std::size_t i = 0; i < comps.size(); ++i) {
        // This test must precede Accepts, which dereferences the raw pointer; an earlier handler
        // may have destroyed the component.
        if (!refs[i]) continue;
        PointerHandler* h = nullptr;
        if (Accepts(comps[i], kind, h)) fn(*h);
    }
}

// The scene object under a screen point that takes presses: the nearest collider along the main
// camera's ray whose object (or a parent) has a press handler. A solid collider without one is
// in the way; triggers without one are looked through.
GameObject* WorldPressTarget(glm::vec2 pos) {
    if (!World::HasCurrent()) return nullptr;
    Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    const Ray ray = camera->ScreenPointToRay(pos);
    for (const RaycastHit& hit : Physics::RaycastAll(ray.origin, ray.direction,
                                                     camera->farClipPlane,
                                                     Physics::kDefaultRaycastLayers,
                                                     QueryTriggers::Collide)) {
        // The handler is looked for before the solid test, so a solid collider can itself be the
        // target. With a plain trigger at distance 2 and a solid button at 5, the button is
        // returned; a plain wall at 3 would end the search with null.
        if (GameObject* target = FindTarget(hit.gameObject, Kind::Press)) return target;
        if (hit.collider && !hit.collider->IsTrigger()) break;
    }
    return nullptr;
}

// Who takes a press or a click at a point: the interface, unless nothing of it is there or what
// is there lets taps through to a scene object that takes them.
GameObject* PressTargetAt(glm::vec2 pos, const std::vector<RaycastResult>& hits) {
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    // The empty test comes first because front() needs an element. If the scene offers no target,
    // the interface hit still gets its chance below.
    if (hits.empty() || hits.front().graphic->passesTapsToWorld)
        if (GameObject* world = WorldPressTarget(pos)) return world;
    return FindTarget(hit, Kind::Press);
}

GameObject* Alive(const Ref<GameObject>& r) {
    GameObject* go = r.Get();
    return go && !go->IsDestroyed() && go->ActiveInHierarchy() ? go : nullptr;
}

}  // namespace

EventSystem::EventSystem() : m_previous(g_current) {
    g_current = this;
}
EventSystem::~EventSystem() {
    // Hands the role back to the instance this one replaced, unless another has become current
    // since.
    if (g_current == this) g_current = m_previous;
}
EventSystem* EventSystem::Current() {
    return g_current;
}

float EventSystem::DragThresholdPixels() {
    // With the default of 10, a 192 dpi screen needs 20 px, while a 72 dpi screen stays at 10
    // because the factor never drops below 1.
    return g_threshold96 * std::max(1.0f, Input::Dpi() / 96.0f);
}
void EventSystem::SetDragThreshold(float px) {
    // Negative, infinite and NaN values fall back to the default. Zero is accepted and makes the
    // first Move after a press count as past the threshold.
    g_threshold96 = std::isfinite(px) && px >= 0.0f ? px : 10.0f;
}

GameObject* EventSystem::Selected() {
    return Alive(g_selected);
}
void EventSystem::SetSelected(GameObject* obj) {
    g_selected = Ref<GameObject>(obj);
}

std::vector<RaycastResult> EventSystem::RaycastAll(glm::vec2 screenPx) {
    std::vector<RaycastResult> hits;
    if (!std::isfinite(screenPx.x) || !std::isfinite(screenPx.y)) return hits;
    const glm::vec2 point = Canvas::ScreenToCanvas(screenPx);
    std::vector<UiVisit> visits;
    for (Canvas* canvas : Canvas::TopmostFirst()) {
        visits.clear();
        CollectGraphics(*canvas, visits);
        // Visits are walked backwards so that what is drawn last, and so lies on top, comes first
        // in the result.
        for (auto it = visits.rbegin(); it != visits.rend(); ++it) {
            const UiVisit& v = *it;
            if (!v.graphic->raycastTarget || !v.blocksRaycasts) continue;
            if (v.clipped && !v.clip.Contains(point)) continue;
            glm::vec2 local;
            // An element scaled to nothing has no inverse mapping and cannot be hit.
            if (!v.placement.ToLocal(point, local)) continue;
            if (!v.graphic->HitTest(v.placement, local)) continue;
            hits.push_back({v.graphic, &v.graphic->gameObject(), canvas, point});
        }
    }
    return hits;
}

bool EventSystem::IsOverUI(glm::vec2 screenPx) {
    return !RaycastAll(screenPx).empty();
}
bool EventSystem::IsPointerOverUI() {
    return IsOverUI(Input::MousePosition());
}

// Reads m_pressPos and m_dragging as they are at the call, so callers must update those before
// building the event.
PointerEvent EventSystem::MakeEvent(glm::vec2 pos, glm::vec2 delta) const {
    PointerEvent e;
    e.position = pos;
    e.canvasPosition = Canvas::ScreenToCanvas(pos);
    e.delta = delta;
    e.pressPosition = m_pressPos;
    e.dragging = m_dragging;
    return e;
}

// Drops the press silently: neither OnPointerUp nor OnPointerEndDrag is sent.
void EventSystem::CancelPress() {
    m_press.Reset();
    m_drag.Reset();
    m_pressing = m_pastThreshold = m_dragging = false;
}

void EventSystem::BeginFrame() {
    const glm::vec2 pos = Input::MousePosition();
    const glm::vec2 delta = m_hasPrev ? pos - m_prevPos : glm::vec2(0.0f);
    m_prevPos = pos;
    m_hasPrev = true;
    if (Input::GetMouseButtonDown(0)) {
        Press(pos);
    } else if (m_pressing) {
        Move(pos, delta);
        // Move runs first, so movement in the release frame still counts towards the threshold and
        // a fast flick does not click. Testing the held state as well ends a press whose release
        // edge was not seen, such as one that fell in the same frame as the press.
        if (Input::GetMouseButtonUp(0) || !Input::GetMouseButton(0)) Release(pos, delta);
    }
}

void EventSystem::Press(glm::vec2 pos) {
    CancelPress();
    const std::vector<RaycastResult> hits = RaycastAll(pos);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    GameObject* press = PressTargetAt(pos, hits);
    m_press = Ref<GameObject>(press);
    // The drag target comes from the interface hit alone, so it may differ from the press target,
    // and is null when no element was hit.
    m_drag = Ref<GameObject>(FindTarget(hit, Kind::Drag));
    m_pressing = true;
    m_pressPos = pos;
    // Cleared before OnPointerDown is sent, so that a selection made by the handler stands.
    if (GameObject* sel = Selected(); sel && sel != press) SetSelected(nullptr);
    const PointerEvent e = MakeEvent(pos, glm::vec2(0.0f));
    Send(press, Kind::Press, [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(glm::vec2 pos, glm::vec2 delta) {
    bool began = false;
    if (!m_pastThreshold && glm::distance(pos, m_pressPos) >= DragThresholdPixels()) {
        // Latched for the rest of the press, even without a drag target: moving back to the start
        // does not make a click possible again.
        m_pastThreshold = true;
        if (GameObject* drag = Alive(m_drag)) {
            m_dragging = true;
            began = true;
            const PointerEvent e = MakeEvent(pos, delta);
            // A press target that does not also take the drag is let go of.
            if (GameObject* press = Alive(m_press); press && press != drag) {
                Send(press, Kind::Press, [&](PointerHandler& h) { h.OnPointerUp(e); });
                // Without this, Release would send the same target a second OnPointerUp.
                m_press.Reset();
            }
            Send(drag, Kind::Drag, [&](PointerHandler& h) { h.OnPointerBeginDrag(e); });
        }
    }
    // The frame that begins a drag also sends OnPointerDrag; later frames do so only when the
    // pointer moved. The began flag matters with a zero threshold, where a drag can start with no
    // movement.
    if (m_dragging && (began || delta != glm::vec2(0.0f))) {
        const PointerEvent e = MakeEvent(pos, delta);
        Send(Alive(m_drag), Kind::Drag, [&](PointerHandler& h) { h.OnPointerDrag(e); });
    }
}

void EventSystem::Release(glm::vec2 pos, glm::vec2 delta) {
    const PointerEvent e = MakeEvent(pos, delta);
    GameObject* press = Alive(m_press);
    Send(press, Kind::Press, [&](PointerHandler& h) { h.OnPointerUp(e); });
    if (press && !m_pastThreshold) {
        GameObject* under = PressTargetAt(pos, RaycastAll(pos));
        // The target is resolved again because the OnPointerUp handler may have destroyed or
        // deactivated it. If both sides are null, Send does nothing.
        if (under == Alive(m_press))
            Send(under, Kind::Press, [&](PointerHandler& h) { h.OnPointerClick(e); });
    }
    if (m_dragging)
        Send(Alive(m_drag), Kind::Drag, [&](PointerHandler& h) { h.OnPointerEndDrag(e); });
    // Must come last: the end of the drag above still needs m_drag and m_dragging.
    CancelPress();
}

}  // namespace vx
