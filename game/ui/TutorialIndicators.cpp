/*
 * Keeps a tap marker over a world object by projecting the object's position onto the canvas. The
 * target comes from SetTap, directly or through the visitors' event, and lasts until HideTap or
 * the end of its object. LateUpdate decides from the target and the flight state whether the
 * marker is on, and moves it.
 */
#include "game/ui/TutorialIndicators.h"

#include "engine/ui/RectTransform.h"
#include "game/flight/OperateManager.h"
#include "game/solarsystem/VisitorMotion.h"
#include "game/ui/UI_Ingame.h"

void TutorialIndicators::Awake() {
    SingletonBehaviour::Awake();
    // A duplicate must not subscribe, or it would answer the visitors' event too.
    if (IsDuplicate()) return;
    // In Awake, as the visitors reached the marker directly, shown or not.
    m_visitorSub = vx::Subscription(VisitorMotion::OnTapMarker, [this](vx::Transform* visitor) {
        if (visitor)
            SetTap(visitor);
        else
            HideTap();
    });
}

void TutorialIndicators::Start() {
    // A visitor may have set a target between Awake and Start; the marker is then left on.
    if (!m_tapTarget && m_tapIndicator) m_tapIndicator->SetActive(false);
}

void TutorialIndicators::SetTap(vx::Transform* target) {
    m_tapTarget = target ? &target->gameObject() : nullptr;
    // Places the marker at once; a null target hides it by the same path.
    LateUpdate();
}

void TutorialIndicators::HideTap() {
    m_tapTarget.Reset();
    if (m_tapIndicator) m_tapIndicator->SetActive(false);
}

vx::Transform* TutorialIndicators::TapTarget() const {
    return m_tapTarget ? &m_tapTarget->transform() : nullptr;
}

bool TutorialIndicators::TapShown() const {
    return m_tapTarget && m_tapIndicator && m_tapIndicator->ActiveInHierarchy();
}

// After the visitors have moved this frame, so the marker sits on them and does not trail.
void TutorialIndicators::LateUpdate() {
    vx::GameObject* marker = m_tapIndicator.Get();
    vx::GameObject* target = m_tapTarget.Get();
    if (!marker) return;
    if (!target) {  // forgotten, or gone with its object
        if (marker->ActiveSelf()) marker->SetActive(false);
        return;
    }
    const bool shown = !OperateManager::FlightOnGoing();
    // A flight hides the marker but keeps the target, so it comes back when the flight is over.
    if (marker->ActiveSelf() != shown) marker->SetActive(shown);
    UI_Ingame* ui = UI_Ingame::Instance();
    if (!shown || !ui) return;
    const glm::vec2 p = ui->GetCanvasPositionFromWorld(target->transform().Position());
    if (auto* rt = marker->GetComponent<vx::RectTransform>())
        rt->SetAnchoredPosition(p);
    else
        marker->transform().SetLocalPosition({p.x, p.y, 0});
}
