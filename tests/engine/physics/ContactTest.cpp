// Collision-begin callbacks: once per pair of colliders while they stay in contact.

#include "PhysicsFixture.h"

namespace vx::testing {
namespace {

using ContactTest = PhysicsTest;

// Pushes its body along `push` every fixed step.
class Pusher : public Component {
  public:
    explicit Pusher(glm::vec3 p) : push(p) {}
    // The body is looked up on each call, so an object without a Rigidbody is simply not pushed.
    void FixedUpdate() override {
        if (auto* rb = GetComponent<Rigidbody>()) rb->AddForce(push, ForceMode::Acceleration);
    }
    // Tests change this while running; the new value counts from the next fixed step.
    glm::vec3 push;
};

// The surfaces start 1 apart, so each sphere travels 0.5 at 5 units per second squared: sqrt(2 *
// 0.5 / 5) is about 0.45 s. The 150 steps last 3 s, and the long press that follows must add no
// further report.
TEST_F(ContactTest, SpheresPushedTogetherReportOneBeginEachSide) {
    GameObject* a = Sphere("a", {-1, 0, 0});
    GameObject* b = Sphere("b", {1, 0, 0});
    a->AddComponent<Pusher>(glm::vec3(5, 0, 0));
    b->AddComponent<Pusher>(glm::vec3(-5, 0, 0));
    Step(150);  // they meet after ~0.45 s and are then pressed together for 2.5 s

    ASSERT_EQ(Rec(a)->collisions.size(), 1u);
    ASSERT_EQ(Rec(b)->collisions.size(), 1u);
    const Collision& ca = Rec(a)->collisions[0];
    // Each side gets its own view of the same contact: `collider`, `gameObject` and `rigidbody`
    // name the other party, `thisCollider` the receiver's own.
    EXPECT_EQ(ca.collider, b->GetComponent<Collider>());
    EXPECT_EQ(ca.thisCollider, a->GetComponent<Collider>());
    EXPECT_EQ(ca.gameObject, b);
    EXPECT_EQ(ca.rigidbody, Body(b));
    EXPECT_EQ(ca.transform(), &b->transform());
    ASSERT_FALSE(ca.contacts.empty());
    // The normal points from the other body towards the receiver; they met head-on.
    EXPECT_NEAR(ca.contacts[0].normal.x, -1.0f, 1e-3f);
    // The point was stored at first touch while a's position is read at the end, hence the wider
    // tolerance.
    EXPECT_NEAR(ca.contacts[0].point.x, a->transform().Position().x + 0.5f, 0.05f);
    // This is the other body's velocity minus the receiver's. Each sphere arrives at about 5 *
    // 0.45 = 2.2, so the true value is near -4.5 and the bound is loose.
    EXPECT_LT(ca.relativeVelocity.x, -1.0f);  // b came at a
    const Collision& cb = Rec(b)->collisions[0];
    EXPECT_EQ(cb.gameObject, a);
    EXPECT_NEAR(cb.contacts[0].normal.x, 1.0f, 1e-3f);
    // Exact equality is meant: both sides must receive the same measured velocity with the sign
    // turned, not two separate measurements.
    EXPECT_EQ(cb.relativeVelocity, -ca.relativeVelocity);
    // They really were held in contact, not bounced apart.
    EXPECT_LT(b->transform().Position().x - a->transform().Position().x, 1.02f);
}

TEST_F(ContactTest, APairReportsAgainOnlyAfterItSeparated) {
    GameObject* a = Sphere("a", {-1, 0, 0});
    GameObject* b = Sphere("b", {1, 0, 0});
    auto* pushA = a->AddComponent<Pusher>(glm::vec3(5, 0, 0));
    auto* pushB = b->AddComponent<Pusher>(glm::vec3(-5, 0, 0));
    Step(60);
    ASSERT_EQ(Rec(a)->collisions.size(), 1u);

    // Each sphere leaves from near rest at 20 units per second squared. In 30 steps, 0.6 s, it
    // covers about 3.6, far beyond touching distance.
    pushA->push = glm::vec3(-20, 0, 0);
    pushB->push = glm::vec3(20, 0, 0);
    Step(30);
    EXPECT_GT(b->transform().Position().x - a->transform().Position().x, 1.5f);
    pushA->push = glm::vec3(20, 0, 0);
    pushB->push = glm::vec3(-20, 0, 0);
    // The spheres still fly outwards at about 12, so they need 0.6 s to stop and about 0.85 s to
    // come back. The 2 s given here cover both and the second meeting.
    Step(100);
    EXPECT_EQ(Rec(a)->collisions.size(), 2u);
    EXPECT_EQ(Rec(b)->collisions.size(), 2u);
}

TEST_F(ContactTest, ABallComingToRestOnTheGroundReportsOnce) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Sphere("ball", {0, 3, 0});
    // The Sphere helper turns gravity off, so a test that needs a fall switches it on.
    Body(ball)->SetUseGravity(true);
    Step(300);  // falls, settles and rests for several seconds

    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.02f);
    ASSERT_EQ(Rec(ball)->collisions.size(), 1u);
    ASSERT_EQ(Rec(ground)->collisions.size(), 1u);
    const Collision& onBall = Rec(ball)->collisions[0];
    EXPECT_EQ(onBall.gameObject, ground);
    // Box adds no Rigidbody by default. The ground still gets its own callback, with the ball's
    // body in it, while the ball sees a null body.
    EXPECT_EQ(onBall.rigidbody, nullptr);
    EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f);
    // The centre falls from 3 to 0.5. Under earth gravity 2.5 units give sqrt(2 * 9.81 * 2.5),
    // about 7, so the bound of 5 leaves room.
    EXPECT_GT(onBall.relativeVelocity.y, 5.0f);  // the ground rushed up at the falling ball
    EXPECT_EQ(Rec(ground)->collisions[0].rigidbody, Body(ball));
}

TEST_F(ContactTest, AColliderOnAChildReportsToTheChildAndToTheBodysObject) {
    GameObject* parent = GameObject::Create("ship");
    parent->AddComponent<Rigidbody>()->SetUseGravity(true);
    auto* parentRec = parent->AddComponent<Recorder>();
    GameObject* hull = GameObject::Create("hull", &parent->transform());
    hull->transform().SetLocalPosition({0, -1, 0});
    auto* hullCollider = hull->AddComponent<SphereCollider>();
    auto* hullRec = hull->AddComponent<Recorder>();
    // The parent is moved after the child collider was attached, so the collider has to follow it
    // to y = 2 before the fall.
    parent->transform().SetPosition({0, 3, 0});
    Box("ground", {0, -0.5f, 0}, {20, 1, 20});

    // The link to the body further up the hierarchy must exist before the first step.
    EXPECT_EQ(hullCollider->AttachedRigidbody(), Body(parent));
    Step(200);
    // The child collider rides on the parent's body: the parent comes to rest 1.5 above ground.
    EXPECT_NEAR(parent->transform().Position().y, 1.5f, 0.02f);
    // One contact gives one report to each of the two recorders, although the parent has no
    // collider of its own.
    ASSERT_EQ(hullRec->collisions.size(), 1u);
    ASSERT_EQ(parentRec->collisions.size(), 1u);
    EXPECT_EQ(parentRec->collisions[0].thisCollider, hullCollider);
}

TEST_F(ContactTest, EachColliderOfACompoundBodyIsItsOwnPair) {
    GameObject* body = Sphere("body", {0, 0, 0});
    auto* second = body->AddComponent<BoxCollider>();
    second->SetCenter({3, 0, 0});
    // The wall spans x from 1 to 5 with its top at y = -1. It lies under the box at x = 3 but not
    // under the sphere, which reaches only to x = 0.5.
    GameObject* wall = Box("wall", {3, -1.5f, 0}, {4, 1, 4});
    Body(body)->SetVelocity({0, -2, 0});
    Step(60);
    ASSERT_EQ(Rec(wall)->collisions.size(), 1u);
    // The report names the touching collider, not just the body, and here that is the second one
    // on the object.
    EXPECT_EQ(Rec(wall)->collisions[0].collider, second);
    EXPECT_EQ(Rec(body)->collisions[0].thisCollider, second);
}

TEST_F(ContactTest, ADisabledColliderTouchesNothingUntilEnabled) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    ground->GetComponent<Collider>()->SetEnabled(false);
    GameObject* ball = Sphere("ball", {0, 1, 0});
    Body(ball)->SetVelocity({0, -5, 0});
    // 20 steps are 0.4 s, so at speed 5 the ball goes from 1 to about -1, right through where the
    // ground would stop it.
    Step(20);
    EXPECT_LT(ball->transform().Position().y, -0.5f);  // fell through
    EXPECT_TRUE(Rec(ball)->collisions.empty());

    // Only the position is reset. The ball keeps its downward speed, so it needs no new push to
    // reach the ground.
    ball->transform().SetPosition({0, 1, 0});
    ground->GetComponent<Collider>()->SetEnabled(true);
    Step(20);
    EXPECT_EQ(Rec(ball)->collisions.size(), 1u);
    EXPECT_NEAR(ball->transform().Position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, IgnoredLayerPairsPassThroughSilently) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Sphere("ball", {0, 1, 0});
    ground->SetLayer(8);
    ball->SetLayer(9);
    // The ignore table is reached through static calls and is not part of the fixture, so the test
    // undoes both of its entries before it ends.
    Physics::IgnoreLayerCollision(8, 9);
    Body(ball)->SetVelocity({0, -5, 0});
    Step(20);
    EXPECT_LT(ball->transform().Position().y, -0.5f);
    EXPECT_TRUE(Rec(ball)->collisions.empty());

    // Allowing the pair again takes effect for bodies already in the simulation.
    Physics::IgnoreLayerCollision(8, 9, false);
    ball->transform().SetPosition({0, 1, 0});
    Step(20);
    EXPECT_EQ(Rec(ball)->collisions.size(), 1u);

    // Moving an object to a layer that ignores the other separates them too.
    Physics::IgnoreLayerCollision(8, 10);
    // The ball has already touched the ground at this point, so the new layer must also end a
    // contact that exists, not just prevent later ones.
    ball->SetLayer(10);
    Body(ball)->SetVelocity({0, -5, 0});
    Step(20);
    EXPECT_LT(ball->transform().Position().y, 0.0f);
    Physics::IgnoreLayerCollision(8, 10, false);
}

TEST_F(ContactTest, DeactivatingAnObjectTakesItOutOfTheSimulation) {
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject* ball = Sphere("ball", {0, 2, 0});
    // No step has run yet: objects must count as soon as they are created, and the count must
    // follow SetActive at once.
    EXPECT_EQ(physics.SimulatedObjectCount(), 2);
    ground->SetActive(false);
    EXPECT_EQ(physics.SimulatedObjectCount(), 1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, &hit));
    EXPECT_EQ(hit.gameObject, ball);
    EXPECT_FALSE(Physics::Raycast({5, 5, 0}, {0, -1, 0}, &hit));  // the ground is gone

    Body(ball)->SetVelocity({0, -5, 0});
    Step(30);
    EXPECT_LT(ball->transform().Position().y, -1.0f);
    EXPECT_TRUE(Rec(ball)->collisions.empty());

    // An inactive body does not move either, and resumes where it was.
    ball->SetActive(false);
    const glm::vec3 held = ball->transform().Position();
    Step(10);
    // Compared exactly: a body out of the simulation must not shift by even a rounding error.
    EXPECT_EQ(ball->transform().Position(), held);
    EXPECT_EQ(physics.SimulatedObjectCount(), 0);
    ball->SetActive(true);
    ground->SetActive(true);
    EXPECT_EQ(physics.SimulatedObjectCount(), 2);
}

// Destroys or deactivates objects from inside the callback.
class Breaker : public Component {
  public:
    enum class What { DestroyOther, DestroySelf, DeactivateOther };
    Breaker(What w, int* h) : what(w), hits(h) {}
    void OnCollisionEnter(const Collision& c) override {
        // The hit is counted before anything is destroyed, through a pointer to a variable of the
        // test, so the count does not depend on this component surviving.
        ++*hits;
        if (what == What::DestroyOther) GameObject::Destroy(c.gameObject);
        if (what == What::DestroySelf) GameObject::Destroy(&gameObject());
        if (what == What::DeactivateOther) c.gameObject->SetActive(false);
    }
    What what;
    int* hits;  // outlives a breaker that destroys itself
};

TEST_F(ContactTest, DestroyingOrDeactivatingObjectsWhileTheyTouchIsSafe) {
    const Breaker::What whats[] = {Breaker::What::DestroyOther, Breaker::What::DestroySelf,
                                   Breaker::What::DeactivateOther};
    for (Breaker::What what : whats) {
        // Three overlapping spheres: three pairs begin in the same step.
        GameObject* a = Sphere("a", {-0.45f, 0, 0});
        GameObject* b = Sphere("b", {0.45f, 0, 0});
        GameObject* c = Sphere("c", {0, 0.8f, 0});
        int hits = 0;
        a->AddComponent<Breaker>(what, &hits);
        // The plain pointers may dangle once a breaker has acted. A Ref tests false when its
        // object is gone, so the clean-up below destroys only what is left.
        const Ref<GameObject> objects[] = {a, b, c};
        Step();
        // Both reports must arrive whatever the first one did: removing b must not swallow the
        // pair with c, and destroying a must not swallow its own second hit.
        EXPECT_EQ(hits, 2);  // with b and with c
        Step(10);
        for (const Ref<GameObject>& go : objects)
            if (go) GameObject::Destroy(go.Get());
        Step();
    }
    // Destroying an object in the middle of a long contact.
    GameObject* ground = Box("ground", {0, -0.5f, 0}, {20, 1, 20});
    // The ball starts exactly touching the ground's top at 0, and gravity presses it on, so the
    // contact begins within a few steps.
    GameObject* ball = Sphere("ball", {0, 0.5f, 0});
    Body(ball)->SetUseGravity(true);
    Step(10);
    ASSERT_EQ(Rec(ground)->collisions.size(), 1u);
    GameObject::Destroy(ball);
    Step(10);
    EXPECT_EQ(physics.SimulatedObjectCount(), 1);
    GameObject* again = Sphere("again", {0, 0.5f, 0});
    Body(again)->SetUseGravity(true);
    Step(10);
    // The pair with the destroyed ball must be forgotten, so that a new ball at the same spot
    // counts as a new begin.
    EXPECT_EQ(Rec(ground)->collisions.size(), 2u);
}

// Nothing is checked by value here; the test passes by getting through the calls in this order
// without a crash.
TEST_F(ContactTest, DestroyingThePhysicsBeforeTheObjectsIsSafe) {
    auto engine2 = std::make_unique<Engine>();
    auto physics2 = std::make_unique<PhysicsWorld>();
    engine2->AddSubsystem(physics2.get());
    GameObject* ball = Sphere("ball", {0, 0, 0});
    Box("box", {0, -1, 0}, {1, 1, 1});
    engine2->Frame(kDt);
    // The engine was handed a plain pointer to this physics, and the colliders were simulated by
    // it. The two calls that follow run with both still alive and the physics gone.
    physics2.reset();
    ball->SetActive(false);
    engine2->Frame(kDt);
    engine2.reset();
}

}  // namespace
}  // namespace vx::testing
