#pragma once
// The game-over panel that carries the restart control.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace vx {
class AnimationPlayer;
class Image;
}  // namespace vx

class UI_GameOver : public vx::Component {
public:
    // Scene data.
    vx::Ref<vx::GameObject> m_content;
    vx::Ref<vx::GameObject> m_sideButtons;
    vx::Ref<vx::AnimationPlayer> m_animator;
    std::string m_appearClip;
    std::string m_appearInstantclip;
    std::string m_disappearClip;

    void Show();
    void ShowInstant();
    void Hide();
    bool IsShown() const;
    // The strip of the flight's picture; its frame (the image's parent) shows once it is there.
    vx::Ref<vx::Image> m_picture;

    void Share();
    void OpenLeaderboards();

    void Awake() override;

private:
    // Held from Awake: the picture arrives while the panel is still hidden.
    vx::Subscription m_pictureSub;
};
