#pragma once
// The root of an interface tree. Every canvas covers the screen: its reference resolution is
// 1080 × 1920 canvas units scaled by the screen WIDTH (scale = Screen::Width / 1080), so a
// portrait phone of any height shows the full width and more or less height; the origin is the
// centre of the screen, y up. Canvases draw in ascending sort order (higher draws on top and is
// hit first; equal orders: the one enabled later is on top). A Canvas below another canvas is
// just a node of the outer tree.

#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/RectTransform.h"

namespace vx {

class Canvas : public Component {
  public:
    static constexpr float kReferenceWidth = 1080.0f;
    static constexpr float kReferenceHeight = 1920.0f;

    int sortOrder = 0;

    void OnEnable() override;
    void OnDisable() override;

    // Screen pixels per canvas unit, and the canvas size in units (width is always 1080).
    static float ScaleFactor();
    static glm::vec2 Size();
    // Canvas units (origin centre, y up) ↔ screen pixels (origin bottom-left, y up).
    static glm::vec2 CanvasToScreen(glm::vec2 canvas);
    static glm::vec2 ScreenToCanvas(glm::vec2 screenPx);
    static UiPlacement RootPlacement();

    // True when no canvas above this one in the hierarchy is enabled.
    bool IsRoot() const;
    // Enabled root canvases, top of the screen first / in drawing order.
    static std::vector<Canvas*> TopmostFirst();
    static std::vector<Canvas*> DrawOrder();

    // The first active object with that name under any canvas, topmost canvas first, or null.
    static GameObject* FindByName(std::string_view name);
    GameObject* FindInCanvas(std::string_view name) const;

    // A new root object with a Canvas (and a RectTransform so children can anchor to it).
    static Canvas* Create(std::string name, int sortOrder = 0);

  private:
    unsigned long long m_enableSerial = 0;
};

}  // namespace vx
