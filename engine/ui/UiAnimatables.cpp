/*
 * Gives the animation system named setters for single float fields of interface components. Each
 * setter looks up its component on the object at every call and does nothing when the object has
 * none.
 */
#include "engine/ui/UiAnimatables.h"

#include "engine/animation/AnimatedProperty.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace vx {

void RegisterUiAnimatables() {
    // The flag makes repeated calls harmless: later ones return before registering anything.
    static bool done = false;
    if (done) return;
    done = true;
    AnimatedFloats::Register("Image.fillAmount", [](GameObject& go, float v) {
        if (auto* c = go.GetComponent<Image>()) c->fillAmount = v;
    });
    AnimatedFloats::Register("CanvasGroup.alpha", [](GameObject& go, float v) {
        if (auto* c = go.GetComponent<CanvasGroup>()) c->alpha = v;
    });
    AnimatedFloats::Register("Text.fontSize", [](GameObject& go, float v) {
        if (auto* c = go.GetComponent<Text>()) c->fontSize = v;
    });
    // This drives sizeDelta, which is the width only when the anchors coincide; stretched across a
    // parent 800 wide, -40 gives 760.
    AnimatedFloats::Register("RectTransform.width", [](GameObject& go, float v) {
        if (auto* c = go.GetComponent<RectTransform>()) c->sizeDelta.x = v;
    });
    AnimatedFloats::Register("RectTransform.height", [](GameObject& go, float v) {
        if (auto* c = go.GetComponent<RectTransform>()) c->sizeDelta.y = v;
    });
}

}  // namespace vx
