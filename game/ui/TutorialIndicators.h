#pragma once
// The tap marker that follows a world object until the player taps it.

#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"

class TutorialIndicators : public vx::SingletonBehaviour<TutorialIndicators> {
public:
    vx::Ref<vx::GameObject> m_tapIndicator;

    void SetTap(vx::Transform* target);
    void HideTap();
    vx::Transform* TapTarget() const;

private:
    vx::Ref<vx::GameObject> m_tapTarget;
};
