#pragma once
// The integration of a body stepped outside the collision world: the exponential map Bullet's
// own step uses (btTransformUtil::integrateTransform), in the same operations and order so the
// result is the same to the bit, with what repeats from step to step kept in the body's record.
// A spinning planet turns by the same amount every step: its sine and cosine are made once.

#include <LinearMath/btTransform.h>
#include <LinearMath/btTransformUtil.h>

#include <cstring>

#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/BulletMath.h"

namespace vx::detail {

inline bool SameBits(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

inline bool SameBits(const btMatrix3x3& a, const btMatrix3x3& b) {
    return SameBits(a[0], b[0]) && SameBits(a[1], b[1]) && SameBits(a[2], b[2]);
}

// The basis's rotation as a quaternion, read from the record when the basis is the one it was
// last read from.
inline btQuaternion BasisRotation(BodyRecord& r, const btMatrix3x3& basis) {
    if (!r.hasBasisRotation || !SameBits(basis, r.rotationBasis)) {
        basis.getRotation(r.basisRotation);
        r.rotationBasis = basis;
        r.hasBasisRotation = true;
        r.hasUnitRotation = false;
    }
    return r.basisRotation;
}

// The same rotation normalized for the scene, kept while the basis is: a body that does not turn
// (asleep, moving without turning, or turning only where it is drawn) reads it back without
// reading the basis or normalizing again. Bodies in the world's step use it too.
inline glm::quat UnitBasisRotation(BodyRecord& r, const btMatrix3x3& basis) {
    const btQuaternion q = BasisRotation(r, basis);
    if (!r.hasUnitRotation) {
        r.unitRotation = glm::normalize(ToGlm(q));
        r.hasUnitRotation = true;
    }
    return r.unitRotation;
}

// The rotation of one step of `dt` at angular velocity `w`.
inline const btQuaternion& StepTurn(BodyRecord& r, const btVector3& w, btScalar dt) {
    if (r.hasTurn && SameBits(w, r.turnVelocity) &&
        std::memcmp(&dt, &r.turnStep, sizeof dt) == 0)
        return r.turn;
    btScalar angle2 = w.length2();
    btScalar angle = 0;
    if (angle2 > SIMD_EPSILON) angle = btSqrt(angle2);
    if (angle * dt > ANGULAR_MOTION_THRESHOLD) angle = ANGULAR_MOTION_THRESHOLD / dt;  // a cap
    btVector3 axis;
    if (angle < btScalar(0.001))  // the sine's Taylor series near zero
        axis = w * (btScalar(0.5) * dt -
                    (dt * dt * dt) * (btScalar(0.020833333333)) * angle * angle);
    else
        axis = w * (btSin(btScalar(0.5) * angle * dt) / angle);
    r.turn = btQuaternion(axis.x(), axis.y(), axis.z(), btCos(angle * dt * btScalar(0.5)));
    r.turnVelocity = w;
    r.turnStep = dt;
    r.hasTurn = true;
    return r.turn;
}

// Where `current` goes in `dt` at velocities `v` and `w`.
inline void IntegrateFree(BodyRecord& r, const btTransform& current, const btVector3& v,
                          const btVector3& w, btScalar dt, btTransform& out) {
    out.setOrigin(current.getOrigin() + v * dt);
    const btQuaternion& turn = StepTurn(r, w, dt);
    btQuaternion rotation = turn * BasisRotation(r, current.getBasis());
    rotation.safeNormalize();
    if (rotation.length2() > SIMD_EPSILON)
        out.setRotation(rotation);
    else
        out.setBasis(current.getBasis());
}

// The same step for a body whose spin is carried (Rigidbody::SetCarriedSpin): when it `goesOn`
// from its last step, the turn applies to the rotation that step left, not to the one its basis
// reads back as (equal but for rounding). False when it could not turn (its basis is kept).
inline bool TurnCarried(BodyRecord& r, bool goesOn, const btTransform& current,
                        const btVector3& v, const btVector3& w, btScalar dt, btTransform& out) {
    out.setOrigin(current.getOrigin() + v * dt);
    const btQuaternion& turn = StepTurn(r, w, dt);
    btQuaternion rotation = turn * (goesOn ? r.carried : BasisRotation(r, current.getBasis()));
    rotation.safeNormalize();
    if (!(rotation.length2() > SIMD_EPSILON)) {
        out.setBasis(current.getBasis());
        return false;
    }
    out.setRotation(rotation);
    r.carried = rotation;
    return true;
}

}  // namespace vx::detail
