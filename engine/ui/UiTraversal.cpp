/*
 * Flattens a canvas tree into a list of visits by depth-first recursion. Each object copies the
 * state inherited from its parent, applies its own groups and masks, emits its graphics and passes
 * the result down. The copy keeps one branch's alpha and clip from leaking into its siblings.
 */
#include "engine/ui/UiTraversal.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask.h"

namespace vx {

namespace {

struct Inherited {
    UiPlacement placement;
    float alpha = 1.0f;
    bool blocks = true;
    bool clipped = false;
    UiRect clip;
};

// The first live rect transform, as GetComponent<RectTransform>() would find it.
const RectTransform* RectOf(const GameObject& go) {
    for (const auto& c : go.Components())
        if (c->HasKind(Component::kRectTransform) && !c->Life().destroyed)
            return static_cast<const RectTransform*>(c.get());
    return nullptr;
}

void Visit(GameObject& go, const Inherited& parent, bool isRoot, std::vector<UiVisit>& out) {
    // Returning here drops the whole subtree, not just this object.
    if (!go.ActiveInHierarchy() || go.IsDestroyed()) return;
    Inherited here = parent;
    // The root's placement is already the canvas's own, so placing it again as a child would be
    // wrong.
    if (!isRoot) here.placement = RectTransform::PlaceChild(RectOf(go), go.transform(), parent.placement);
    // Groups and masks apply to every graphic of their object, whatever the component order.
    bool hasGraphic = false;
    for (const auto& c : go.Components()) {
        Component* comp = c.get();
        if (comp->Life().destroyed || !comp->Enabled()) continue;
        if (comp->HasKind(Component::kCanvasGroup)) {
            const auto* g = static_cast<const CanvasGroup*>(comp);
            // Alpha multiplies down the tree: a 0.5 group inside a 0.5 group gives 0.25. Blocking,
            // once switched off, stays off for everything below.
            here.alpha *= g->alpha;
            here.blocks = here.blocks && g->blocksRaycasts;
        } else if (comp->HasKind(Component::kRectMask)) {
            const UiRect r = here.placement.CanvasBounds();
            // Nested masks can only narrow the clip: x 0..100 with 50..150 inside leaves 50..100.
            // The first mask has nothing to intersect, as clip is unset until clipped is true.
            here.clip = here.clipped ? here.clip.Intersect(r) : r;
            here.clipped = true;
        } else if (comp->HasKind(Component::kGraphic)) {
            hasGraphic = true;
        }
    }
    if (hasGraphic) {
        // A second pass, because a group or mask may come after the graphic in the component list.
        for (const auto& c : go.Components()) {
            Component* comp = c.get();
            if (comp->Life().destroyed || !comp->Enabled() || !comp->HasKind(Component::kGraphic))
                continue;
            UiVisit v;
            v.graphic = static_cast<Graphic*>(comp);
            v.placement = here.placement;
            v.groupAlpha = here.alpha;
            v.blocksRaycasts = here.blocks;
            v.clipped = here.clipped;
            v.clip = here.clip;
            out.push_back(v);
        }
    }
    // Index loop: the list is not changed during a walk, but keep no iterator over it.
    const auto& children = go.transform().Children();
    for (std::size_t i = 0; i < children.size(); ++i)
        Visit(children[i]->gameObject(), here, false, out);
}

}  // namespace

void CollectGraphics(Canvas& canvas, std::vector<UiVisit>& out) {
    Inherited root;
    root.placement = Canvas::RootPlacement();
    Visit(canvas.gameObject(), root, true, out);
}

}  // namespace vx
