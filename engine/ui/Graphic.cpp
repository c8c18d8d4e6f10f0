/*
 * Decides whether a graphic can be seen by walking up from its object to the nearest enabled root
 * canvas and multiplying the opacities met on the way.
 */
#include "engine/ui/Graphic.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"

namespace vx {

bool Graphic::IsVisible() const {
    if (!IsActiveAndEnabled()) return false;
    float alpha = color.a * tint.a;
    bool underCanvas = false;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        const GameObject& go = t->gameObject();
        // Groups on the canvas object itself count too, as they are multiplied in before the walk
        // stops.
        for (CanvasGroup* g : go.GetComponents<CanvasGroup>())
            if (g->Enabled()) alpha *= g->alpha;
        if (Canvas* c = go.GetComponent<Canvas>(); c && c->Enabled() && c->IsRoot()) {
            underCanvas = true;
            break;
        }
    }
    return underCanvas && alpha > 0.0f;
}

}  // namespace vx
