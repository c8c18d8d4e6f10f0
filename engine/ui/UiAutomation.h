#pragma once
// What a script runner needs from the interface: where a named control is on screen, the texts
// on screen, and taps by name or canvas point through the same pointer injection a player's
// input takes. Control names are part of the product; keep them stable.

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

struct VisibleLabel {
    std::string object;
    std::string text;
    glm::vec4 rect{0};  // where its lines show: x, y (bottom-left), width, height; canvas units
};

class UiAutomation {
  public:
    // Centre in screen pixels of the named object under a canvas, if it is active and, when it is
    // a control (a Button), interactable and not hidden by a CanvasGroup that blocks nothing.
    static std::optional<glm::vec2> FindControl(std::string_view name);
    // Text labels that are drawn now (visible, non-empty), in drawing order.
    static std::vector<VisibleLabel> VisibleLabels();
    // Queues a press and a release at the point (release on the next frame).
    static void TapScreen(glm::vec2 screenPx);
    static void TapCanvas(glm::vec2 canvas);
    // Taps the named control; false if there is none on screen.
    static bool TapControl(std::string_view name);
};

}  // namespace vx
