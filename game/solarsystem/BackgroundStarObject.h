#pragma once
// A background star; it is moved back above the view when the camera has climbed past it, so a
// few hundred stars fill the whole climb.

#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/frame/LFSRState.h"

class BackgroundStarObject : public vx::Component {
  public:
    // Settings.
    glm::vec2 m_scaleMinMax{0.3f, 0.8f};
    float m_poolingOffset = 400;
    std::vector<vx::Ref<vx::GameObject>> m_stars;  // look variants, one shown

    void Initialize(LFSRState random, int starRand);

    // Stars made one after another in one frame, with nothing else made between them, count the
    // same half-second and reach the world's Update one after another, with nothing between: the
    // first one counts for all and checks each in its turn, so the world does not call a few
    // hundred stars every frame for a check each makes twice a second. A star that goes inactive
    // or is disabled goes back to counting for itself, from where the flock's count stood.
    static void Flock(const std::vector<BackgroundStarObject*>& stars);

    void Update() override;
    void OnDisable() override;

  private:
    struct Group;
    void CheckBounds();
    void MoveUp();  // above the view again, by the pooling offset
    void LeaveFlock();

    float m_boundCheckTimer = 0;
    std::shared_ptr<Group> m_flock;  // the first star's when flocked
};
