#pragma once
// The top bar of the shared screen (balance, rank, population), shown and hidden with clips.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vx {
class AnimationPlayer;
}

class UI_HUD : public vx::Component {
public:
    // Scene data.
    vx::Ref<vx::AnimationPlayer> m_animator;
    std::string m_appearClip;
    std::string m_disappearClip;

    void Show();
    // instant: jump to the hidden pose without playing the clip.
    void Hide(bool instant);
    bool IsHidden() const { return m_hidden; }

private:
    bool m_hidden = false;
};
