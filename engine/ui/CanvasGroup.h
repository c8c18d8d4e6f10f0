#pragma once
// Settings shared by a whole subtree: its opacity, whether its controls react, and whether it
// catches the pointer at all. Nested groups multiply alpha and AND the two flags.

#include "engine/core/Component.h"

namespace vx {

class CanvasGroup : public Component {
  public:
    CanvasGroup() { AddKind(kCanvasGroup); }
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // False when any enabled group on obj or its ancestors is not interactable.
    static bool AllowsInteraction(const GameObject& obj) {
        for (const Transform* t = &obj.transform(); t; t = t->Parent())
            for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
                if (g->Enabled() && !g->interactable) return false;
        return true;
    }
};

}  // namespace vx
