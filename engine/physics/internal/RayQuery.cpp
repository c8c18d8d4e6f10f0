// Ray casts against the simulated colliders.

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/internal/BulletMath.h"
#include "engine/physics/internal/DynamicsWorld.h"
#include "engine/physics/internal/PhysicsScene.h"
#include "engine/platform/Log.h"

namespace vx::detail {

// Turns a ray into a unit direction and a bounded length, lets Bullet test the world along it, and
// converts the raw results into engine hits. Raycast and RaycastAll both run PrepareRay, CastRay
// and MakeHit in that order, because preparing brings Bullet up to date with the scene and fixes
// the length that hit fractions refer to. The collector filters per Bullet object first and per
// collider afterwards, then keeps either the nearest hit or a list that RaycastAll sorts.
class PhysicsScene::RayCollector : public btCollisionWorld::RayResultCallback {
  public:
    // The collector writes through a reference, so out must outlive it; dir must be unit length
    // because it can become a normal.
    RayCollector(std::uint32_t mask, bool triggers, bool all, const glm::vec3& dir,
                 std::vector<RayHitRaw>& out)
        : m_mask(mask), m_triggers(triggers), m_all(all), m_dir(dir), m_out(out) {
        // GJK gives exact hits on round shapes; the default sub-simplex cast is approximate.
        m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const BodyRecord* r =
            BodyRecord::Of(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!r || (r->IsTrigger() && !m_triggers)) return false;
        // One shared layer bit lets the whole object through; addSingleResult then checks the
        // collider that was struck.
        return (r->layerBits & m_mask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& res, bool normalInWorld) override {
        const BodyRecord* r = BodyRecord::Of(res.m_collisionObject);
        // For a compound shape Bullet reports the child's index here; without shape info the first
        // collider is meant.
        const int child = res.m_localShapeInfo ? res.m_localShapeInfo->m_triangleIndex : 0;
        Collider* c = r ? r->ColliderAt(child) : nullptr;
        // Returning the limit unchanged rejects this hit without hiding what lies behind it.
        if (!c || !(Layers::Bit(c->gameObject().Layer()) & m_mask)) return m_closestHitFraction;
        btVector3 n = res.m_hitNormalLocal;
        if (!normalInWorld) n = res.m_collisionObject->getWorldTransform().getBasis() * n;
        glm::vec3 normal = ToGlm(n);
        const float len = glm::length(normal);
        // A zero normal cannot be normalised, so it faces back along the ray, which also passes
        // the test below.
        normal = len > 0 ? normal / len : -m_dir;
        // A ray leaving a collider it started in is not a hit on it.
        if (glm::dot(normal, m_dir) > 0) return m_closestHitFraction;
        // Lowering the limit makes Bullet skip farther hits: after 0.3, one at 0.6 is not
        // reported. With m_all the limit stays put, so both are.
        if (!m_all) {
            m_out.clear();
            m_closestHitFraction = res.m_hitFraction;
        }
        m_collisionObject = res.m_collisionObject;
        m_out.push_back({float(res.m_hitFraction), res.m_collisionObject, c, normal});
        return m_closestHitFraction;
    }

  private:
    std::uint32_t m_mask;
    bool m_triggers;
    bool m_all;
    glm::vec3 m_dir;
    std::vector<RayHitRaw>& m_out;
};

// On false, unitDir and length are left unwritten, so callers must not read them.
bool PhysicsScene::PrepareRay(const glm::vec3& origin, const glm::vec3& direction,
                              float maxDistance, glm::vec3& unitDir, float& length) {
    const float dirLength = glm::length(direction);
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z) ||
        !std::isfinite(dirLength) || dirLength < 1e-12f) {
        Log::Warning("A ray cast needs a finite origin and a non-zero direction; it hits nothing.");
        return false;
    }
    // NaN needs its own test because it compares false with 0; infinity passes and is shortened
    // below.
    if (std::isnan(maxDistance) || maxDistance <= 0) return false;
    unitDir = direction / dirLength;
    // Must precede reading the bounds. Passing false leaves pending move targets unapplied.
    SyncFromScene(false);
    // The ray ends just past the farthest point of the world's bounds: an "infinite" ray then
    // keeps full float precision in its hit fractions.
    btVector3 lo, hi;
    m_broadphase->getBroadphaseAabb(lo, hi);
    float reach = 0;
    // Each bit picks hi or lo on one axis: corner 5 (binary 101) is hi.x, lo.y, hi.z.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p(corner & 1 ? hi.x() : lo.x(), corner & 2 ? hi.y() : lo.y(),
                          corner & 4 ? hi.z() : lo.z());
        reach = std::max(reach, glm::length(p - origin));
    }
    // With a reach of 250, an infinite distance becomes 251, while 10 stays 10.
    length = std::min(maxDistance, reach + 1.0f);
    return true;
}

void PhysicsScene::CastRay(const glm::vec3& origin, const glm::vec3& unitDir, float length,
                           std::uint32_t layerMask, QueryTriggers triggers, bool all,
                           std::vector<RayHitRaw>& out) {
    RayCollector collector(layerMask, triggers == QueryTriggers::Collide, all, unitDir, out);
    m_world->rayTest(ToBt(origin), ToBt(origin + unitDir * length), collector);
}

// Needs the same length as the cast: fraction 0.25 of 40 gives distance 10.
RaycastHit PhysicsScene::MakeHit(const RayHitRaw& raw, const glm::vec3& origin,
                                 const glm::vec3& unitDir, float length) const {
    RaycastHit hit;
    hit.distance = raw.fraction * length;
    hit.point = origin + unitDir * hit.distance;
    hit.normal = raw.normal;
    hit.collider = raw.collider;
    hit.gameObject = &raw.collider->gameObject();
    const BodyRecord* r = BodyRecord::Of(raw.object);
    hit.rigidbody = r ? r->rigidbody : nullptr;
    return hit;
}

bool PhysicsScene::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           std::uint32_t layerMask, RaycastHit* hit, QueryTriggers triggers) {
    glm::vec3 dir;
    float length;
    if (layerMask == 0 || !PrepareRay(origin, direction, maxDistance, dir, length)) return false;
    std::vector<RayHitRaw> raw;
    CastRay(origin, dir, length, layerMask, triggers, false, raw);
    if (raw.empty()) return false;
    // On a miss the caller's hit stays untouched.
    if (hit) *hit = MakeHit(raw.front(), origin, dir, length);
    return true;
}

std::vector<RaycastHit> PhysicsScene::RaycastAll(const glm::vec3& origin,
                                                 const glm::vec3& direction, float maxDistance,
                                                 std::uint32_t layerMask, QueryTriggers triggers) {
    std::vector<RaycastHit> hits;
    glm::vec3 dir;
    float length;
    if (layerMask == 0 || !PrepareRay(origin, direction, maxDistance, dir, length)) return hits;
    std::vector<RayHitRaw> raw;
    CastRay(origin, dir, length, layerMask, triggers, true, raw);
    hits.reserve(raw.size());
    for (const RayHitRaw& r : raw) hits.push_back(MakeHit(r, origin, dir, length));
    // Bullet reports hits in no distance order; equal distances keep the order they arrived in.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace vx::detail
