/*
 * Builds the star list once, on the first StarPositions call, and then returns that same list. The
 * generator starts from a fixed seed, so adding or reordering draws moves the stars.
 */
#include "game/galaxy/GalaxyLayout.h"

#include <cmath>

#include "game/frame/Constants.h"
#include "game/frame/LFSRState.h"
#include "game/frame/RandomUtils.h"

namespace GalaxyLayout {

namespace {

std::vector<glm::vec3> Build() {
    std::vector<glm::vec3> stars;
    stars.push_back({0.0f, 0.0f, -0.72f * kRadius});  // home, near the bottom of the first view
    LFSRState r(Constants::GalaxySeed);
    auto roomFor = [&](const glm::vec3& p) {
        for (const glm::vec3& s : stars)
            if (glm::distance(s, p) < kMinSpacing) return false;
        return true;
    };
    for (int k = 0; stars.size() < std::size_t(kStarCount); ++k) {
        // Stars alternate between the arms, and t runs from 0 at k = 0 to 48 / 2 / 24 = 1 at the
        // last star, so the base distance grows from 2 to 9.8.
        const int arm = k % 2;
        const float t = float(k / 2) / 24.0f;
        glm::vec3 p(0);
        // A few tries along the arm; the last one is kept even when crowded.
        for (int attempt = 0; attempt < 40; ++attempt) {
            const float angle = float(arm) * 3.14159265f + t * 4.6f + RandomUtils::Range(r, -0.35f, 0.35f);
            const float d = kRadius * (0.2f + 0.78f * t) + RandomUtils::Range(r, -0.8f, 0.8f);
            p = {std::cos(angle) * d, RandomUtils::Range(r, -0.15f, 0.15f), std::sin(angle) * d};
            if (roomFor(p)) break;
        }
        stars.push_back(p);
    }
    return stars;
}

}  // namespace

const std::vector<glm::vec3>& StarPositions() {
    static const std::vector<glm::vec3> stars = Build();
    return stars;
}

}  // namespace GalaxyLayout
