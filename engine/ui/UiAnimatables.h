#pragma once
// Interface properties that animation clips can drive by name: "Image.fillAmount",
// "CanvasGroup.alpha", "Text.fontSize", "RectTransform.width", "RectTransform.height".
// Colours need nothing here: every Graphic is colour-animatable. Registered once, by the first
// canvas that is enabled.

namespace vx {

void RegisterUiAnimatables();

}  // namespace vx
