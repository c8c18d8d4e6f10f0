/*
 * Finds controls and labels on the canvases and turns taps into injected pointer events. A tap by
 * name resolves the object to a screen point and then follows the same path as a tap at a point,
 * so whatever lies on top there may receive it.
 */
#include "engine/ui/UiAutomation.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTraversal.h"

namespace vx {

namespace {

// True when an enabled group on the object or one of its ancestors lets the pointer through or is
// fully transparent. FindControl applies this to any named object, not just buttons.
bool BlocksNothing(const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->Parent())
        for (CanvasGroup* g : t->gameObject().GetComponents<CanvasGroup>())
            if (g->Enabled() && (!g->blocksRaycasts || g->alpha <= 0.0f)) return true;
    return false;
}

}  // namespace

std::optional<glm::vec2> UiAutomation::FindControl(std::string_view name) {
    GameObject* go = Canvas::FindByName(name);
    if (!go || BlocksNothing(*go)) return std::nullopt;
    if (Button* b = go->GetComponent<Button>();
        b && (!b->IsActiveAndEnabled() || !b->IsInteractable()))
        return std::nullopt;
    const UiPlacement p = PlacementOf(*go);
    // The rectangle's centre is used rather than the pivot, which may lie on an edge or outside
    // the element.
    return Canvas::CanvasToScreen(p.ToCanvas(p.LocalRect().Center()));
}

std::vector<VisibleLabel> UiAutomation::VisibleLabels() {
    std::vector<VisibleLabel> out;
    std::vector<UiVisit> visits;
    for (Canvas* canvas : Canvas::DrawOrder()) {
        visits.clear();
        CollectGraphics(*canvas, visits);
        for (const UiVisit& v : visits) {
            auto* text = ComponentCast<Text>(v.graphic);
            if (!text || text->ShownText().empty()) continue;
            // The three alphas multiply, so a single zero hides the label.
            if (text->color.a * text->tint.a * v.groupAlpha <= 0.0f) continue;
            const UiRect r = text->TextBounds(v.placement);
            out.push_back({text->gameObject().Name(), text->ShownText(),
                           glm::vec4(r.min, r.Size())});
        }
    }
    return out;
}

void UiAutomation::TapScreen(glm::vec2 p) {
    Input::InjectPointerDown(p);
    Input::InjectPointerUp(p);
}

void UiAutomation::TapCanvas(glm::vec2 c) {
    TapScreen(Canvas::CanvasToScreen(c));
}

bool UiAutomation::TapControl(std::string_view name) {
    const auto p = FindControl(name);
    if (p) TapScreen(*p);
    return p.has_value();
}

}  // namespace vx
