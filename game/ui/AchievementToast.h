#pragma once
// A short card over the game when an achievement is earned for the first time: it slides in at
// the top, stays a moment and fades. Unlocks that come together queue up, one card each.

#include <deque>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/services/AchievementIDs.h"

namespace vx {
class CanvasGroup;
class Text;
class RectTransform;
}  // namespace vx

class AchievementToast : public vx::Component {
public:
    static constexpr float ShowSeconds = 2.6f;
    static constexpr float FadeSeconds = 0.25f;

    // Scene data.
    vx::Ref<vx::GameObject> m_card;
    vx::Ref<vx::CanvasGroup> m_group;
    vx::Ref<vx::Text> m_name;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    bool Showing() const { return m_showing; }

private:
    void Begin(AchievementIDs::ID id);
    std::deque<AchievementIDs::ID> m_queue;
    bool m_showing = false;
    float m_elapsed = 0;
    vx::Subscription m_unlockSub;
};
