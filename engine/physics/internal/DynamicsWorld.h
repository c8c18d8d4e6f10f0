#pragma once
// The Bullet world and solver the scene steps, with the passes that have nothing to do for our
// bodies cut short. Each shortcut leaves every body exactly as Bullet's own pass would.
//
// A body whose user pointer is its BodyRecord is integrated with what repeats from step to step
// kept in the record (FreeMotion.h), and its world inertia tensor, which only the solver reads,
// is renewed when the solver meets it (BodyRecord::inertiaStale).

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

namespace vx::detail {

// Bullet's sequential-impulse solver. A group with no contact points and no joints has nothing
// to solve: its bodies only get the solver's write-back, done here without building the solver's
// tables (bench_bodies: 400 bodies touching nothing, the game: the rocket in flight).
class ContactSolver : public btSequentialImpulseConstraintSolver {
  public:
    btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds,
                        int numManifolds, btTypedConstraint** constraints, int numConstraints,
                        const btContactSolverInfo& info, btIDebugDraw* debugDrawer,
                        btDispatcher* dispatcher) override;

  private:
    std::vector<btRigidBody*> m_unsolved;  // the bodies of the group, in the solver's order
};

class DynamicsWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Refreshes the bounds of an object the scene has just placed. An object that never sleeps
    // (a kinematic body, a trigger riding on a body) and is still where it was put when the next
    // collision pass runs is not refreshed again there: the same bounds would be set once more.
    void RefreshBounds(btCollisionObject* object);
    // The object joins or leaves the world: its next refresh is the collision pass's own.
    static void ForgetBounds(btCollisionObject* object);

  protected:
    void updateAabbs() override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;
    void createPredictiveContacts(btScalar timeStep) override;

  private:
    std::uint64_t m_boundsPass = 0;  // collision passes run so far
    std::uint64_t m_steps = 0;       // motion predictions made so far
};

}  // namespace vx::detail
