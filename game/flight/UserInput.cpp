#include "game/flight/UserInput.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/frame/PlayState.h"

int UserInput::TouchCount() {
    return vx::Input::TouchCount();
}

float UserInput::ScaledDragThreshold(float threshold, float dpi) {
    if (dpi <= 96.0f) return threshold;
    const int k = int(dpi / 96.0f);
    return std::max(threshold, threshold * float(k));
}

void UserInput::Awake() {
    SingletonBehaviour::Awake();
}

void UserInput::Start() {
    Enabled = true;
    DragThreshold = ScaledDragThreshold(DragThreshold, vx::Input::Dpi());
}

void UserInput::ClearPress() {
    m_down = false;
    m_wasDown = false;
    m_dragged = false;
}

bool UserInput::PointerActive() const {
    return m_wasDown || m_dragged || vx::Input::GetMouseButton(0) ||
           vx::Input::GetMouseButtonDown(0) || vx::Input::GetMouseButtonUp(0);
}

void UserInput::Update() {
    // A press that reaches a popup animation or the interface is not the world's: drop it
    // without a release, so the map never sees half a gesture. With no pointer activity there
    // is no press to drop and both ways leave the same state, so the interface is not
    // hit-tested then (walking it is most of an idle frame).
    if (PlayState::PopupActing || (PointerActive() && vx::EventSystem::IsPointerOverUI())) {
        ClearPress();
        return;
    }
    if (!Enabled) return;

    m_down = vx::Input::GetMouseButton(0);
    const glm::vec2 p = vx::Input::MousePosition();
    if (m_down) {
        if (!m_wasDown) {
            m_downPos = m_prevPos = p;
            m_wasDown = true;
            OnDown();
        }
        if (!m_dragged) m_dragged = glm::distance(m_downPos, p) >= DragThreshold;
        if (m_dragged) {
            OnScreenDrag(p);
            glm::vec3 from, to;
            if (WorldDragRaycast && WorldDragRaycast(m_prevPos, from) && WorldDragRaycast(p, to))
                OnWorldDrag(from, to);
        }
    }
    if (vx::Input::GetMouseButtonUp(0)) {
        if (!m_dragged) OnClick(p);
        OnUp();
        ClearPress();
    }
}

void UserInput::LateUpdate() {
    m_prevPos = vx::Input::MousePosition();
}
