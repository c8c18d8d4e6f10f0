#pragma once
// The tap marker that follows a world object on screen (the first voyager and the first capsule
// satellite) until the player taps it; hidden while a flight is under way.

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"

class TutorialIndicators : public vx::SingletonBehaviour<TutorialIndicators> {
public:
    // Scene data: the marker, an interface element of the in-flight screen.
    vx::Ref<vx::GameObject> m_tapIndicator;

    void SetTap(vx::Transform* target);
    void HideTap();
    vx::Transform* TapTarget() const;
    // The marker is on screen now.
    bool TapShown() const;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    vx::Ref<vx::GameObject> m_tapTarget;
    vx::Subscription m_visitorSub;
};
