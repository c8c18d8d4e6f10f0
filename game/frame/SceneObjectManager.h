#pragma once
// The registry of scene anchors that the generating code places objects into: box volumes for
// scattered stars and asteroids, and parent nodes for planets, glows and backdrop layers.

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/SingletonBehaviour.h"

struct BoxVolume {
    glm::vec3 center{0};
    glm::vec3 size{1};
    glm::vec3 Min() const { return center - size * 0.5f; }
    glm::vec3 Max() const { return center + size * 0.5f; }
};

class SceneObjectManager : public vx::SingletonBehaviour<SceneObjectManager> {
public:
    BoxVolume StarSmallBounds;
    BoxVolume StarBigBounds;
    BoxVolume AsteroidBounds;
    vx::Ref<vx::GameObject> PlanetParent;
    vx::Ref<vx::GameObject> GlowParent;
    vx::Ref<vx::GameObject> BGPlanetParent;
    vx::Ref<vx::GameObject> FGPlanetParent;
    vx::Ref<vx::GameObject> StarSmallParent;
    vx::Ref<vx::GameObject> StarBigParent;

    // Creates the parent nodes under this object (scene builders call it once).
    void CreateAnchors();
};
