/*
 * Fills the galaxy scene with a field of star models. StarLayout computes positions and scales
 * from its arguments alone, and InstantiateStars then makes one model per placement, or logs an
 * error and makes none when the registry or the model is missing.
 */
#include "game/galaxy/GalaxyVisualManager.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/frame/Constants.h"
#include "game/frame/RandomUtils.h"

std::vector<GalaxyVisualManager::StarPlacement> GalaxyVisualManager::StarLayout(
    int seed, const BoxVolume& small, const BoxVolume& big, const glm::vec2& scaleMinMax) {
    std::vector<StarPlacement> stars;
    stars.reserve(2 * StarsPerBox);
    LFSRState state(seed);
    // The small box goes first and its last state feeds the big one, so changing the box order or
    // the draws per star moves the stars that follow.
    for (const BoxVolume* box : {&small, &big}) {
        for (int i = 0; i < StarsPerBox; ++i) {
            // The shuffled state replaces the running one, so streams chain from star to star.
            state = state.Shuffle(i);
            const glm::vec3 position =
                box->center + RandomUtils::GetPointInCube(state, box->size * 0.5f);
            const float s = RandomUtils::Range(state, scaleMinMax.x, scaleMinMax.y);
            stars.push_back({position, s});
        }
    }
    return stars;
}

void GalaxyVisualManager::InstantiateStars() {
    SceneObjectManager* registry = SceneObjectManager::Instance();
    if (!registry) {
        vx::Log::Error("GalaxyVisualManager needs a SceneObjectManager for the star bounds");
        return;
    }
    if (!m_starModel) {
        vx::Log::Error("GalaxyVisualManager has no star model");
        return;
    }
    vx::GameObject* parentObject = registry->StarSmallParent.Get();
    vx::Transform* parent = parentObject ? &parentObject->transform() : nullptr;
    for (const StarPlacement& star : StarLayout(Constants::CurrentSeed, registry->StarSmallBounds,
                                                registry->StarBigBounds, m_starScaleMinMax)) {
        vx::GameObject* obj = vx::Instantiate(m_starModel);
        if (!obj) continue;
        obj->transform().SetPosition(star.position);
        obj->transform().SetParent(parent, true);
        // Set after parenting so that the drawn scale is the final local scale, whatever SetParent
        // did to it.
        obj->transform().SetLocalScale(glm::vec3(star.scale));
    }
}
