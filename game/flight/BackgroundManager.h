#pragma once
// Builds the solar system's backdrop from its seed (background planets, asteroids, two layers of
// stars, glows), lights the scene with the theme, and tints the sky and fog as the camera climbs.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/frame/LFSRState.h"

class BackgroundGlowObject;
namespace vx {
class Light;
}

class BackgroundManager : public vx::SingletonBehaviour<BackgroundManager> {
  public:
    // Settings.
    vx::Prefab m_bgPlanetModel;
    vx::Prefab m_fgPlanetModel;
    vx::Prefab m_starSmallModel;
    vx::Prefab m_starBigModel;
    vx::Prefab m_glowModel;
    vx::Ref<vx::Light> m_lightPrimary;
    vx::Ref<vx::Light> m_lightSecondary;

    static inline std::vector<vx::Ref<BackgroundGlowObject>> m_glowObjects;

    void InitializeLighting();
    void InstantiateBGPlanets(LFSRState given);
    void InstantiateFGPlanets(LFSRState w);
    void InstantiateStars(LFSRState w);
    void InstantiateGlows(LFSRState given);

    bool Built() const { return m_built; }

    void Start() override;
    void Update() override;

  private:
    vx::Sequence BuildSequence();
    vx::Transform* Parent(vx::Ref<vx::GameObject> anchor);
    bool m_built = false;
};
