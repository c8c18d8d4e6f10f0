#pragma once
// The interface's pointer dispatcher. Each frame (as a subsystem, after InputSystem) it follows
// the primary pointer (mouse button 0 or the first finger):
//   press   → OnPointerDown on the press target (the handler nearest to the element hit; where no
//             element is hit, or a graphic that passes taps to the world is, a scene object with
//             a handler under the pointer, found by a ray from the main camera, comes first);
//   move    → once the pointer has travelled DragThresholdPixels() from the press point the
//             press becomes a drag: OnPointerBeginDrag / OnPointerDrag… on the drag target, and the
//             press can no longer click (a press target that does not take the drag gets
//             OnPointerUp);
//   release → OnPointerUp, then OnPointerClick if it never became a drag and the release is over
//             the same target, then OnPointerEndDrag.
// Objects that are destroyed or deactivated meanwhile simply stop receiving events.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace vx {

class Canvas;
class Graphic;
class GameObject;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
    glm::vec2 canvasPosition{0.0f};
};

class EventSystem : public Subsystem {
  public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem* Current();

    void BeginFrame() override;
    void SceneUnloading() override { CancelPress(); }

    // Every raycast-target graphic under a screen point, topmost first: higher canvas sort order
    // first, then later in drawing order. Inactive objects, disabled graphics, masked-out points
    // and subtrees of CanvasGroups that do not block raycasts are skipped.
    static std::vector<RaycastResult> RaycastAll(glm::vec2 screenPx);
    static bool IsPointerOverUI();
    static bool IsOverUI(glm::vec2 screenPx);

    // Movement that turns a press into a drag: 10 px at 96 dpi, proportionally more on denser
    // screens.
    static float DragThresholdPixels();
    static void SetDragThreshold(float pixelsAt96Dpi);

    // The control holding keyboard focus (a text field), or null. A press anywhere else clears it.
    static GameObject* Selected();
    static void SetSelected(GameObject* obj);

    GameObject* PressTarget() const { return m_press.Get(); }
    GameObject* DragTarget() const { return m_drag.Get(); }
    bool Dragging() const { return m_dragging; }
    void CancelPress();

  private:
    void Press(glm::vec2 pos);
    void Move(glm::vec2 pos, glm::vec2 delta);
    void Release(glm::vec2 pos, glm::vec2 delta);
    PointerEvent MakeEvent(glm::vec2 pos, glm::vec2 delta) const;

    Ref<GameObject> m_press, m_drag;
    bool m_pressing = false;
    bool m_pastThreshold = false;
    bool m_dragging = false;
    glm::vec2 m_pressPos{0.0f};
    glm::vec2 m_prevPos{0.0f};
    bool m_hasPrev = false;
    EventSystem* m_previous = nullptr;
};

}  // namespace vx
