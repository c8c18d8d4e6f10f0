#pragma once
// The galaxy scene's star field: 300 stars placed from the galaxy seed, so every device shows
// the same sky.

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SingletonBehaviour.h"
#include "game/frame/SceneObjectManager.h"

class GalaxyVisualManager : public vx::SingletonBehaviour<GalaxyVisualManager> {
  public:
    struct StarPlacement {
        glm::vec3 position;
        float scale;
    };

    static constexpr int StarsPerBox = 150;

    vx::Prefab m_starModel;
    glm::vec2 m_starScaleMinMax{0.4f, 1.2f};

    void Start() override { InstantiateStars(); }

    // Builds the stars under the registry's StarSmallParent (both boxes' stars go there).
    void InstantiateStars();

    // The 150 stars of the small box, then the 150 of the big one, from one running state: each
    // star's stream is the previous one shuffled by its number.
    static std::vector<StarPlacement> StarLayout(int seed, const BoxVolume& small,
                                                 const BoxVolume& big,
                                                 const glm::vec2& scaleMinMax);
};
