#pragma once
// The game's button: press, release and click reach its listeners only while it is interactable,
// and it dims its labels and pictures when it is not. Components that must hear a press on a
// dimmed button (the shop's not-enough-coins feedback) take the pointer themselves.

#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/ui/PointerEvents.h"

namespace vx {
class Image;
class Text;
}  // namespace vx

// One group of labels and pictures a button tints as it turns interactable or not.
struct UI_Disableable {
    std::vector<vx::Ref<vx::Text>> Texts;
    std::vector<vx::Ref<vx::Image>> Images;
    glm::vec4 EnabledColor{1.0f};
    glm::vec4 DisabledColor{1.0f};

    void SetEnabled(bool enabled);
    void SetColor(const glm::vec4& c);
};

class BetterButton : public vx::Component, public vx::PointerHandler {
  public:
    using PointerAction = std::function<void(const vx::PointerEvent&)>;

    // Scene data.
    bool m_startAsInteractable = true;
    std::vector<UI_Disableable> m_disableables;
    std::vector<PointerAction> m_eventsOnDown;
    std::vector<PointerAction> m_eventsOnUp;
    std::vector<PointerAction> m_eventsOnClick;

    // For code (the popup buttons): raised on a click before the scene lists.
    vx::Event<> OnClick;

    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);

    void Awake() override;
    void OnPointerDown(const vx::PointerEvent& e) override;
    void OnPointerUp(const vx::PointerEvent& e) override;
    void OnPointerClick(const vx::PointerEvent& e) override;

  private:
    static void Call(const std::vector<PointerAction>& actions, const vx::PointerEvent& e);

    bool m_interactable = true;
};
