#pragma once
// The rank meter of the top bar: the rank number and title, and the population gliding toward
// the next rank's target; it celebrates a level-up a moment after the landing that earned it.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

class VisualFX;
namespace vx {
class Image;
class Text;
}  // namespace vx

class RankDisplay : public vx::Component {
  public:
    // Scene data. The slider is an image filled from the left (0 to 1).
    vx::Ref<vx::Text> m_rankNumber;
    vx::Ref<vx::Text> m_nameText;
    vx::Ref<vx::Image> m_populationSlider;
    vx::Ref<vx::GameObject> m_fill;
    vx::Ref<vx::Text> m_populationText;
    vx::Ref<vx::GameObject> m_meterContent;
    vx::Ref<VisualFX> m_levelUpFX;

    void UpdateValues();
    void UpdatePopulation();
    void OnLevelUp();

    float ShownPopulation() const { return m_tempPopulation; }
    int Target() const { return m_nextLevelPopulationTarget; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

  private:
    vx::Sequence WaitAndDoLevelUp();

    float m_tempPopulation = 0;
    int m_totalPopulation = 0;
    int m_nextLevelPopulationTarget = 0;
    // The numbers the population label shows.
    bool m_populationShown = false;
    int m_shownPopulation = 0, m_shownTarget = 0;
    vx::Subscription m_populationSub, m_levelUpSub;
};
