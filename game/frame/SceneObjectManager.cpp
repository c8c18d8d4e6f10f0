/*
 * Builds the six parent nodes under this object's transform and stores them; a second call would
 * create new nodes and repoint the references at those.
 */
#include "game/frame/SceneObjectManager.h"

void SceneObjectManager::CreateAnchors() {
    auto make = [this](const char* name) {
        return vx::Ref<vx::GameObject>(vx::GameObject::Create(name, &transform()));
    };
    PlanetParent = make("PlanetParent");
    GlowParent = make("GlowParent");
    BGPlanetParent = make("BGPlanetParent");
    FGPlanetParent = make("FGPlanetParent");
    StarSmallParent = make("StarSmallParent");
    StarBigParent = make("StarBigParent");
}
