#pragma once
// A full-screen colour fade (scene changes fade to black and back).

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vx {
class Image;
}

class FadeEffect : public vx::Component {
  public:
    vx::Ref<vx::Image> m_fadeImage;

    // From start to end over time seconds; the image stays shown afterwards only if leaveEnabled.
    // A second fade replaces a running one.
    void Fade(const glm::vec4& start, const glm::vec4& end, float time, bool leaveEnabled);

    void Awake() override;

  private:
    vx::Sequence FadeSequence(glm::vec4 start, glm::vec4 end, float time, bool leaveEnabled);
    vx::SequenceHandle m_routine;
};
