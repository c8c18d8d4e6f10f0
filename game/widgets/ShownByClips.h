#pragma once
// A panel that slides in and out with an appear and a disappear clip (the top bar, the main
// screen), or, built without clips, simply switches its content on and off.

#include <string>

#include "engine/core/GameObject.h"

namespace vx {
class AnimationPlayer;
}

class ShownByClips {
  public:
    // Scene data.
    vx::Ref<vx::AnimationPlayer> m_animator;
    std::string m_appearClip;
    std::string m_disappearClip;
    vx::Ref<vx::GameObject> m_content;  // hidden with the panel when there are no clips

    void Show();
    // instant: jump to the hidden pose without playing the clip.
    void Hide(bool instant);
    bool IsHidden() const { return m_hidden; }

  private:
    bool m_hidden = false;
};
