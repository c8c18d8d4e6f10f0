#pragma once
// Draws of numbers, ranges and geometric samples from an LFSRState. Every operation comes in two
// forms: one that advances the caller's state (repeatable: the same seed gives the same world on
// every device) and one that draws from the shared generator `_random` (whose values depend on
// everything drawn before it in the process).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "game/frame/LFSRState.h"

class RandomUtils {
  public:
    // The shared generator: seeded once with 1234567 and never reseeded.
    static inline LFSRState _random{1234567};

    static float value();         // [0, 1]
    static float valueBipolar();  // [-1, 1]

    static float GetRandomFloat(LFSRState& state);
    static int GetRandomInt(LFSRState& state);
    static LFSRState GetRandomState(int seed);

    // The bounds may come in either order. The integer range excludes the larger bound; the
    // float range includes it (a draw of exactly 1.0 is possible).
    static int Range(LFSRState& state, int min, int max);
    static int Range(int min, int max);
    static float Range(LFSRState& state, float min, float max);
    static float Range(float min, float max);
    // A magnitude from `state`, its sign from the shared generator.
    static float RangeWithInvert(LFSRState& state, float min, float max);

    static glm::vec2 GetPointInsideCircle2D(LFSRState& state, float radius);
    static glm::vec3 GetPointInsideCircle(LFSRState& state, const glm::vec3& position,
                                          const glm::vec3& normal, float radius);
    static glm::vec3 GetPointInsideCircle(const glm::vec3& position, const glm::vec3& normal,
                                          float radius);
    static glm::vec3 GetPointInsideCircle(LFSRState& state, const glm::vec3& position,
                                          const glm::vec3& u, const glm::vec3& v, float radius);
    static glm::vec3 GetPointInsideCircle(const glm::vec3& position, const glm::vec3& u,
                                          const glm::vec3& v, float radius);
    // A point of the ring between the two radii (either may be the larger), uniform by area.
    static glm::vec3 GetPointInsideCircle(LFSRState& state, const glm::vec3& position,
                                          const glm::vec3& normal, float innerRadius,
                                          float outerRadius);
    static glm::vec3 GetPointInsideCircle(const glm::vec3& position, const glm::vec3& normal,
                                          float innerRadius, float outerRadius);
    // Two vectors perpendicular to `normal` (not normalised).
    static void GetOrthogonalBasisFromNormal(const glm::vec3& normal, glm::vec3& u, glm::vec3& v);

    static glm::vec2 GetPointInsideHexagon2D(LFSRState& state);
    static glm::vec3 GetPointInsideHexagon(LFSRState& state, const glm::vec3& position,
                                           const glm::vec3& dirX, const glm::vec3& dirY,
                                           float radius);
    static glm::vec3 GetPointInsideHexagon(const glm::vec3& position, const glm::vec3& dirX,
                                           const glm::vec3& dirY, float radius);

    static glm::vec3 GetPointOnSphere(LFSRState& state, float radius);
    static glm::vec3 GetPointOnSphere(float radius);
    static glm::vec3 GetPointOnHemisphere(LFSRState& state, const glm::vec3& dir, float radius);
    static glm::vec3 GetPointOnHemisphere(const glm::vec3& dir, float radius);
    static glm::vec3 GetPointInsideSphere(LFSRState& state, float radius);
    static glm::vec3 GetPointInsideSphere(float radius);
    static glm::vec3 GetPointInCube(LFSRState& state, const glm::vec3& extent);
    static glm::vec3 GetPointInCube(const glm::vec3& extent);

    static float GetNormalDistribution(LFSRState& state, float mean, float deviation);
    static float GetNormalDistribution(float mean, float deviation);

    // Uniformly distributed rotation.
    static glm::quat GetRandomRotation(LFSRState& state);
    static glm::quat GetRandomRotation();
};
