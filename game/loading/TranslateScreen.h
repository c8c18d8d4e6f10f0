#pragma once
// The loading screen: a named resource instantiated on demand that covers the screen, loads the
// next scene behind it and uncovers it again, surviving the scene change in between.

#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace vx {
class AnimationPlayer;
struct AnimationClip;
}  // namespace vx

class TranslateScreen : public vx::Component {
public:
    static inline const std::string ResourceName = "TranslateScreen";

    vx::AnimationPlayer* m_animator = nullptr;
    std::shared_ptr<vx::AnimationClip> m_appearAnimation;     // may be absent
    std::shared_ptr<vx::AnimationClip> m_disappearAnimation;  // may be absent
    float m_delayBeforeLoad = 0.2f;

    void Start() override;
    void StartLoad(std::string scene);

private:
    vx::Sequence LoadSequence(std::string scene);
    bool AnimatorPlaying() const;
};
