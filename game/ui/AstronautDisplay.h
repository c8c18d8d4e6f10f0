#pragma once
// The population counters: the current solar system's (counting up after a landing) and the
// total of every colony.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace vx {
class Text;
}

class AstronautDisplay : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::Text> m_astronautCountText;

    void UpdateCounts();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

  private:
    void Show(int count);
    vx::Sequence CountUp();

    int m_prevCount = 0;
    vx::SequenceHandle m_astronautSequence;
    vx::Subscription m_populationSub;
};

class TotalAstronautDisplay : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::Text> m_totalText;

    void Start() override;
};
