#pragma once
// The popup stacks. Each screen (in-game, galaxy, generic) owns one manager; only the popup on top
// of a manager's stack is shown, opening another first closes the top one, and closing the top
// re-opens the one beneath. One flag shared by all managers says that a popup is animating: while
// it is set every open and close request is dropped and the flight ignores taps.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/frame/PlayState.h"
#include "game/ui/Popup.h"

class PopupManager : public vx::Component {
  public:
    static inline bool& IsPopupActing = PlayState::PopupActing;
    static void SetPopupActing(bool state) { IsPopupActing = state; }

    // Scene data: the screen that owns this manager (what popup-open buttons address).
    Popup::Parent m_parent = Popup::Parent::Generic;
    // The live manager of that screen, or null.
    static PopupManager* Of(Popup::Parent parent);

    // Every caller passes popSelf = false; true would drop the covered popup from the stack.
    void OpenPopup(Popup* popup, bool popSelf);
    void CloseTopPopup();
    // Closes the top popup and forgets the whole stack (nothing re-opens).
    void ClearPopupStack();
    // The first popup of that type under this manager, or null (logged).
    Popup* GetPopupByType(Popup::Type type) const;

    // Bottom first, top last (covered popups stay on the stack, hidden).
    std::vector<Popup*> Stack() const;
    Popup* Top() const;
    const std::vector<vx::Ref<Popup>>& Popups() const { return m_popups; }

    void Start() override;

    PopupManager();
    ~PopupManager() override;

  private:
    // Every manager alive, oldest first: Of() is asked several times a frame.
    static inline std::vector<PopupManager*> s_all;

    vx::Sequence PushWhenIdle(vx::Ref<Popup> popup);
    void HideTutorialHints();

    std::vector<vx::Ref<Popup>> m_stack;
    std::vector<vx::Ref<Popup>> m_popups;
};
