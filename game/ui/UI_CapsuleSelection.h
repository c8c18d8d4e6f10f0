#pragma once
// The capsule panel of the main screen: one button per found capsule (the exclusive one first),
// three locked places while capsules remain to be found, and the found/total counter. It glides
// in from the bottom of its list the first time it opens in a scene, and takes over the back key
// while it is open.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Sequence.h"

class UI_CapsuleButton;
namespace vx {
class AnimationPlayer;
class RectTransform;
class ScrollView;
class Text;
}  // namespace vx

class UI_CapsuleSelection : public vx::Component {
public:
    // Scene data.
    vx::Ref<vx::GameObject> m_content;
    vx::Ref<vx::AnimationPlayer> m_animator;
    std::string m_appearClip;
    std::string m_disappearClip;
    vx::Ref<UI_CapsuleButton> m_exclusiveButton;
    vx::Prefab m_buttonModel;  // builds a UI_CapsuleButton
    vx::Prefab m_lockedModel;  // a locked placeholder
    vx::Ref<vx::RectTransform> m_buttonParent;
    vx::Ref<vx::Text> m_capsuleCounterText;
    vx::Ref<vx::ScrollView> m_scrollRect;
    // The list's grid.
    int m_columns = 3;
    float m_cellSize = 250;
    float m_spacing = 34;

    static constexpr int kLockedPlaces = 3;
    static constexpr float kScrollSeconds = 0.5f;

    void Show();
    void Hide();
    void UpdateSelection();
    // After a capsule head was put on the rocket and its index stored: the library's current
    // capsule, the tower's and the planets' flags, and the marks of the panel follow it.
    static void OnCapsuleMounted();

    bool Shown() const;
    bool Opened() const { return m_opened; }
    // The live buttons and the placeholders, in list order.
    std::vector<vx::GameObject*> Entries() const;
    const std::vector<vx::Ref<UI_CapsuleButton>>& Buttons() const { return m_buttons; }

    void Start() override;

private:
    void BuildButtons();
    void LayOut();
    vx::Sequence ScrollList();
    vx::Sequence WaitAndHide();

    bool m_started = false;
    bool m_opened = false;
    std::vector<vx::Ref<UI_CapsuleButton>> m_buttons;
    vx::SequenceHandle m_hiding;
};
