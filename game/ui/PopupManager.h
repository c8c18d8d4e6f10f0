#pragma once
// The popup stacks. Only the shared "a popup is animating" flag lives here so far: flight input
// is blocked while it is set.

#include "engine/core/Component.h"

class PopupManager : public vx::Component {
public:
    static inline bool IsPopupActing = false;
    static void SetPopupActing(bool state) { IsPopupActing = state; }
};
