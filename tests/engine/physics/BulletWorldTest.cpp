// The world the scene steps cuts Bullet's passes short where they have nothing to do; every body
// must still move, turn, touch and fall asleep exactly as in Bullet's own world, to the bit.

#include <btBulletDynamicsCommon.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "engine/physics/internal/BodyRecord.h"
#include "engine/physics/internal/DynamicsWorld.h"

namespace vx::testing {
namespace {

// A Bullet world with its parts, either Bullet's own or ours.
struct TestWorld {
    // The parts are built in the order of the fields below: the dispatcher needs the config, and
    // the world keeps plain pointers to dispatcher, broadphase, solver and config. Both worlds are
    // held through Bullet's base types, so everything after construction runs the same code for
    // either.
    explicit TestWorld(bool ours)
        : dispatcher(&config),
          solver(ours ? std::make_unique<detail::ContactSolver>()
                      : std::make_unique<btSequentialImpulseConstraintSolver>()),
          world(ours ? std::make_unique<detail::DynamicsWorld>(&dispatcher, &broadphase,
                                                               solver.get(), &config)
                     : std::make_unique<btDiscreteDynamicsWorld>(&dispatcher, &broadphase,
                                                                 solver.get(), &config)) {
        // Bullet's default gravity is not zero. A scene that wants gravity sets it before adding
        // bodies, because a dynamic body takes over the world's gravity when it is added.
        world->setGravity(btVector3(0, 0, 0));
    }
    // The bodies are destroyed before the world, since they are declared after it. They must leave
    // it here, or Bullet's destructor would walk over freed bodies.
    ~TestWorld() {
        for (auto& b : bodies) world->removeRigidBody(b.get());
    }

    // A mass of 0 makes an immovable body. The shape is not owned: one shape serves several bodies
    // in both worlds and must outlive them. The returned pointer stays owned by `bodies`.
    btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& at, int flags = 0) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        info.m_startWorldTransform.setOrigin(at);
        auto body = std::make_unique<btRigidBody>(info);
        // Our world keeps what repeats from step to step in the body's record.
        records.push_back(std::make_unique<detail::BodyRecord>());
        // The record is attached before the body is added, so it is there from the body's first
        // moment in the world. Growing `records` moves only the owning pointers, so the address
        // stays valid.
        body->setUserPointer(records.back().get());
        body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        // The flags are merged, not assigned, because Bullet has already marked a body of mass 0
        // as static. They are set before adding, when Bullet sorts bodies into static and dynamic.
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        world->addRigidBody(body.get());
        // Bullet puts static bodies to sleep as they are added; a kinematic one must stay awake
        // for its motion to count.
        if (flags & btCollisionObject::CF_KINEMATIC_OBJECT)
            body->setActivationState(DISABLE_DEACTIVATION);
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    // The scene refreshes the bounds of what it places.
    void Placed(btRigidBody* body) {
        // The cast gives null for Bullet's own world, which lets one scene function drive both
        // worlds, each through its own way of refreshing bounds.
        if (auto* ours = dynamic_cast<detail::DynamicsWorld*>(world.get()))
            ours->RefreshBounds(body);
        else
            world->updateSingleAabb(body);
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    // Bodies stand in the order they were added. The comparison pairs the two worlds by index, and
    // the scenes reach their bodies by index too.
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<detail::BodyRecord>> records;
};

// Compares bits, not values: 0.0 and -0.0 differ here although == calls them equal. The fourth
// float is padding in a btVector3 and is left out.
bool Same(const btVector3& a, const btVector3& b) {
    return std::memcmp(a.m_floats, b.m_floats, 3 * sizeof(btScalar)) == 0;
}

// What the game reads of a body after a step.
void ExpectSameBodies(TestWorld& bullets, TestWorld& ours, const char* what, int step) {
    // A failed ASSERT leaves only this function, so the caller has to ask for a fatal failure and
    // stop by itself.
    ASSERT_EQ(bullets.bodies.size(), ours.bodies.size());
    for (std::size_t i = 0; i < ours.bodies.size(); ++i) {
        const btRigidBody& a = *bullets.bodies[i];
        const btRigidBody& b = *ours.bodies[i];
        const btTransform& ta = a.getWorldTransform();
        const btTransform& tb = b.getWorldTransform();
        bool same = Same(ta.getOrigin(), tb.getOrigin());
        for (int row = 0; row < 3; ++row)
            same = same && Same(ta.getBasis()[row], tb.getBasis()[row]);
        same = same && Same(a.getLinearVelocity(), b.getLinearVelocity()) &&
               Same(a.getAngularVelocity(), b.getAngularVelocity()) &&
               a.getActivationState() == b.getActivationState();
        ASSERT_TRUE(same) << what << ": body " << i << " differs after step " << step;
    }
    // The pairs found (bounds swept along the predicted motion) and their points.
    const int manifolds = ours.dispatcher.getNumManifolds();
    // The counts must agree before the loop indexes both lists. Manifolds are then matched by
    // index, so a different order shows up wherever point counts differ.
    ASSERT_EQ(bullets.dispatcher.getNumManifolds(), manifolds) << what << " after step " << step;
    for (int i = 0; i < manifolds; ++i)
        ASSERT_EQ(bullets.dispatcher.getManifoldByIndexInternal(i)->getNumContacts(),
                  ours.dispatcher.getManifoldByIndexInternal(i)->getNumContacts())
            << what << " after step " << step;
}

// Each scene is built twice by the same function and run for 300 steps of 0.02 s, 6 s in all, with
// a comparison after every step. This pins a difference to the step where it first appears.
TEST(BulletWorldTest, BodiesMoveTouchAndSleepExactlyAsInBulletsOwnWorld) {
    // Bullet takes half extents: this slab is 40 x 1 x 40, and centred at y = -0.5 its top lies at
    // 0.
    btBoxShape ground(btVector3(20, 0.5f, 20));
    btSphereShape ball(0.5f);
    btBoxShape crate(btVector3(0.4f, 0.3f, 0.6f));
    struct Scene {
        const char* what;
        std::function<void(TestWorld&)> build;
        std::function<void(TestWorld&, int step)> before;  // what acts on the bodies each step
    };
    const Scene scenes[] = {
        {"a ball and a tumbling crate fall onto the ground and rest while a ball drifts to sleep "
         "alone",
         [&](TestWorld& w) {
             w.world->setGravity(btVector3(0, -9.81f, 0));
             w.Add(&ground, 0, btVector3(0, -0.5f, 0));
             w.Add(&ball, 1, btVector3(0, 2, 0));
             btRigidBody* tumbler = w.Add(&crate, 2, btVector3(-4, 3, 1));
             tumbler->setAngularVelocity(btVector3(2.5f, 0.4f, -1.2f));
             btRigidBody* drifter = w.Add(&ball, 2, btVector3(8, 6, 8));
             // This must follow Add, which gives the body the world's gravity.
             drifter->setGravity(btVector3(0, 0, 0));
             drifter->setDamping(0.6f, 0.6f);
             // The negative zeros test skipped additions: -0.0 + 0.0 gives +0.0, so leaving out an
             // addition of zero would keep a sign bit that Bullet's own step clears.
             drifter->setLinearVelocity(btVector3(0.3f, -0.0f, 0.1f));
             drifter->setAngularVelocity(btVector3(-0.0f, 0.2f, 0));
         },
         {}},
        {"a kinematic paddle placed by the scene sweeps close past one ball and into another",
         [&](TestWorld& w) {
             w.Add(&crate, 0, btVector3(-3, 0, 0), btCollisionObject::CF_KINEMATIC_OBJECT);
             // The ball's underside is at 0.335 and the paddle's top at 0.3. Bullet widens bounds
             // by its contact threshold of 0.02 on each side, giving 0.315 against 0.32, so the
             // bounds meet across a gap of 0.035.
             w.Add(&ball, 1, btVector3(0, 0.835f, 0));  // bounds overlap the paddle's, shapes not
             w.Add(&ball, 1, btVector3(3, 0, 0.2f));
         },
         [](TestWorld& w, int step) {
             btTransform at = w.bodies[0]->getWorldTransform();
             at.setOrigin(at.getOrigin() + btVector3(0.05f, 0, 0));
             // The angle is set afresh from the step number, not added to the last one: at step
             // 100 the paddle stands at -1 rad.
             at.setRotation(btQuaternion(btVector3(0, 1, 0), -0.01f * float(step)));
             w.bodies[0]->setWorldTransform(at);
             w.Placed(w.bodies[0].get());
             // Now and then it jumps aside after the scene placed it, and back.
             if (step % 8 == 0 || step % 8 == 5) {
                 // It moves out at steps 0, 8, 16 and back at 5, 13, 21, so it is aside for five
                 // steps of every eight. Placed is not called after the jump, so the step begins
                 // with bounds 1.5 off.
                 at.setOrigin(at.getOrigin() + btVector3(0, 0, step % 8 == 0 ? 1.5f : -1.5f));
                 w.bodies[0]->setWorldTransform(at);
             }
         }},
        {"a fast ball flies past a post close enough for its swept bounds to meet it",
         [&](TestWorld& w) {
             w.Add(&crate, 0, btVector3(0, 0, 0));
             // At 40 units per second the ball covers 0.8 per step and passes the post after about
             // 37 steps. Its underside at 0.5 clears the post's top at 0.3.
             btRigidBody* shot = w.Add(&ball, 1, btVector3(-30, 1.0f, 0));
             shot->setLinearVelocity(btVector3(40, 0, 0));
         },
         {}},
        {"a crate pushed and twisted every step and a spinning ball touch nothing",
         [&](TestWorld& w) {
             w.Add(&crate, 3, btVector3(0, 0, 0));
             btRigidBody* spinner = w.Add(&ball, 1, btVector3(5, 0, 0));
             spinner->setAngularVelocity(btVector3(0.4f, -1.3f, 2));
             spinner->setActivationState(DISABLE_DEACTIVATION);
         },
         [](TestWorld& w, int step) {
             // Bullet clears forces after a step, so they are applied anew each time. The z force
             // averages 0.75, half the x force, so the crate is about 2.5 to the side when it
             // passes the ball at x = 5.
             w.bodies[0]->applyCentralForce(btVector3(1.5f, -0.0f, 0.25f * float(step % 7)));
             w.bodies[0]->applyTorque(btVector3(0.3f, 0.1f * float(step % 3), -0.2f));
         }},
    };
    // Both kinds of step must be met: with contact points to solve, and with pairs whose bounds
    // overlap but whose shapes do not.
    bool sawContacts = false, sawPairsWithoutContacts = false;
    for (const Scene& scene : scenes) {
        TestWorld bullets(false), ours(true);
        scene.build(bullets);
        scene.build(ours);
        for (int step = 0; step < 300; ++step) {
            for (TestWorld* w : {&bullets, &ours}) {
                // Calling an empty std::function would throw, and some scenes leave `before`
                // empty.
                if (scene.before) scene.before(*w, step);
                // With no substeps allowed, Bullet takes one step of the length passed in instead
                // of saving up time for fixed steps.
                w->world->stepSimulation(0.02f, 0, 0.02f);
            }
            ExpectSameBodies(bullets, ours, scene.what, step);
            if (::testing::Test::HasFatalFailure()) return;
            int manifolds = ours.dispatcher.getNumManifolds(), points = 0;
            for (int i = 0; i < manifolds; ++i)
                points += ours.dispatcher.getManifoldByIndexInternal(i)->getNumContacts();
            sawContacts = sawContacts || points > 0;
            // A manifold exists for a pair whose bounds overlap even when it holds no points.
            // Counting our world alone is enough, as the comparison above has just matched both.
            sawPairsWithoutContacts = sawPairsWithoutContacts || (manifolds > 0 && points == 0);
        }
    }
    // Without these two checks the test could pass on scenes that never reached the cases it is
    // about.
    EXPECT_TRUE(sawContacts);
    EXPECT_TRUE(sawPairsWithoutContacts);
}

}  // namespace
}  // namespace vx::testing
