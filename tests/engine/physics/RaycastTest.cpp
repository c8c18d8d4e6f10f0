// Ray casts: what they hit, and what layer masks and trigger settings leave out.

#include "PhysicsFixture.h"

namespace vx::testing {
namespace {

using RaycastTest = PhysicsTest;

TEST_F(RaycastTest, ReportsTheNearestHitWithItsSurface) {
    GameObject* near = Sphere("near", {0, 0, 5}, 1.0f);
    Box("far", {0, 0, 10}, {2, 2, 2});
    RaycastHit hit;
    // The sphere's front is at z = 4. The direction has length 2, yet the distance must come out
    // as 4 and not 2: it is measured in world units, not in multiples of the direction.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, &hit));  // direction need not be unit
    EXPECT_EQ(hit.gameObject, near);
    EXPECT_EQ(hit.collider, near->GetComponent<Collider>());
    EXPECT_EQ(hit.rigidbody, Body(near));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 4.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // The limit of 3.9 ends just short of the surface at 4.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 3.9f, Physics::kAllLayers, &hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, &hit));
    // Far away, an "infinite" ray keeps its precision.
    GameObject* remote = Sphere("remote", {3, 0, 5000}, 1.0f, false);
    ASSERT_TRUE(Physics::Raycast({3, 0.5f, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.gameObject, remote);
    // The ray passes 0.5 above the centre of a unit sphere, so it meets the surface sqrt(1 -
    // 0.25), about 0.866, before z = 5000. Floats near 5000 are about 0.0005 apart, which the
    // tolerance allows for.
    EXPECT_NEAR(hit.distance, 5000 - std::sqrt(1 - 0.25f), 2e-3f);
}

TEST_F(RaycastTest, LayerMasksAndTriggerSettingsFilterHits) {
    Layers::Define(8, "Planet");
    // All four objects stand on one vertical line, so each ray from above passes through every one
    // and only the filters decide which is reported.
    GameObject* rocket = Sphere("rocket", {0, 2, 0}, 0.5f);
    GameObject* planet = Sphere("planet", {0, -5, 0}, 3.0f, false);
    planet->SetLayer(Layers::NameToLayer("Planet"));
    GameObject* aura = Sphere("aura", {0, 6, 0}, 1.0f, false);
    aura->GetComponent<Collider>()->SetIsTrigger(true);
    GameObject* hidden = Sphere("hidden", {0, 10, 0}, 1.0f, false);
    hidden->SetLayer(Layers::kIgnoreRaycast);

    RaycastHit hit;
    const glm::vec3 top(0, 20, 0), down(0, -1, 0);
    ASSERT_TRUE(Physics::Raycast(top, down, &hit));
    EXPECT_EQ(hit.gameObject, rocket);  // past the ignored layer and the trigger
    // The rocket is nearer, but a collider outside the mask must not block the ray either.
    ASSERT_TRUE(Physics::Raycast(top, down, 100, Layers::GetMask({"Planet"}), &hit));
    EXPECT_EQ(hit.gameObject, planet);
    EXPECT_NEAR(hit.point.y, -2.0f, 1e-3f);
    // kAllLayers includes the ignore-raycast layer, which a call without a mask leaves out, so the
    // topmost sphere now counts.
    ASSERT_TRUE(
        Physics::Raycast(top, down, 100, Physics::kAllLayers, &hit, QueryTriggers::Collide));
    EXPECT_EQ(hit.gameObject, hidden);
    EXPECT_FALSE(Physics::Raycast(top, down, 100, Layers::Bit(Layers::kWater), &hit));

    const std::vector<RaycastHit> all =
        Physics::RaycastAll(top, down, 100, Physics::kAllLayers, QueryTriggers::Collide);
    // Hits come sorted from near to far: surfaces at y = 11, 7, 2.5 and -2 lie 9, 13, 17.5 and 22
    // from the start.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_EQ(all[0].gameObject, hidden);
    EXPECT_EQ(all[1].gameObject, aura);
    EXPECT_EQ(all[2].gameObject, rocket);
    EXPECT_EQ(all[3].gameObject, planet);
}

TEST_F(RaycastTest, HitsFollowTransformsScaleAndChildColliders) {
    GameObject* rock = Sphere("rock", {0, 0, 0}, 0.5f, false);
    rock->transform().SetLocalScale({1, 4, 2});  // a sphere scales by its largest axis
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {-1, 0, 0}, &hit));
    // The largest scale is 4, so the radius is 0.5 * 4 = 2 even along x, where the scale is 1.
    EXPECT_NEAR(hit.point.x, 2.0f, 1e-3f);

    rock->transform().SetPosition({0, 0, 30});  // static colliders follow at once
    EXPECT_FALSE(Physics::Raycast({10, 0, 0}, {-1, 0, 0}, &hit));
    ASSERT_TRUE(Physics::Raycast({10, 0, 30}, {-1, 0, 0}, &hit));

    GameObject* ship = GameObject::Create("ship");
    ship->AddComponent<Rigidbody>()->SetUseGravity(false);
    GameObject* wing = GameObject::Create("wing", &ship->transform());
    wing->transform().SetLocalPosition({0, 0, -10});
    auto* wingBox = wing->AddComponent<BoxCollider>();
    ASSERT_TRUE(Physics::Raycast({10, 0, -10}, {-1, 0, 0}, &hit));
    EXPECT_EQ(hit.collider, wingBox);
    // The hit names the child that carries the collider, while the body is the one found on its
    // parent.
    EXPECT_EQ(hit.gameObject, wing);
    EXPECT_EQ(hit.rigidbody, ship->GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    // The wing swung round on the ship, then stretched: the body's shape follows each change.
    struct Swing {
        glm::vec3 position;
        float turn;  // degrees about y
        glm::vec3 scale;
        glm::vec3 rayFrom;
    };
    // Each row sends a ray of 10 units to the wing's centre. The first two meet a half width of
    // 0.5, so the distance is 9.5; the last is stretched to a half width of 3 along the ray,
    // giving 7.
    const Swing swings[] = {
        {{-10, 0, 0}, 90, {1, 1, 1}, {-10, 0, 10}},
        {{0, 0, 10}, 0, {1, 1, 1}, {10, 0, 10}},
        {{0, 0, 10}, 0, {6, 1, 1}, {10, 0, 10}},
    };
    // Start values are the wing's place and the ray used just above, so the first round can
    // already check that the old place is empty.
    glm::vec3 wasAt = {0, 0, -10}, seenFrom = {10, 0, -10};
    for (const Swing& s : swings) {
        wing->transform().SetLocalPosition(s.position);
        wing->transform().SetLocalRotation(Transform::Euler({0, s.turn, 0}));
        wing->transform().SetLocalScale(s.scale);
        Step();
        ASSERT_TRUE(Physics::Raycast(s.rayFrom, s.position - s.rayFrom, &hit)) << s.scale.x;
        EXPECT_EQ(hit.collider, wingBox);
        EXPECT_NEAR(hit.distance, 10.0f - 0.5f * s.scale.x, 1e-3f) << s.scale.x;
        // The last row only stretches the wing where it is, so there is no old place to check.
        if (wasAt != s.position) {
            EXPECT_FALSE(Physics::Raycast(seenFrom, wasAt - seenFrom, &hit))
                << "the wing left a shape behind at " << wasAt.x << " " << wasAt.z;
        }
        wasAt = s.position;
        seenFrom = s.rayFrom;
    }

    auto* capsule = GameObject::Create("pole")->AddComponent<CapsuleCollider>();
    capsule->transform().SetPosition({0, 0, 50});
    capsule->SetDirection(CapsuleCollider::X);
    capsule->SetHeight(6);
    capsule->SetRadius(1);
    ASSERT_TRUE(Physics::Raycast({10, 0, 50}, {-1, 0, 0}, &hit));
    // The height includes the round ends: 6 along x reaches from -3 to 3. Were the caps added on
    // top, the hit would be at 4.
    EXPECT_NEAR(hit.point.x, 3.0f, 1e-3f);
}

TEST_F(RaycastTest, ARayStartingInsideAColliderDoesNotHitIt) {
    Sphere("shell", {0, 0, 0}, 2.0f, false);
    GameObject* beyond = Sphere("beyond", {0, 0, 5}, 1.0f, false);
    RaycastHit hit;
    // The ray leaves the shell at z = 2, and that inner side is not reported either; the first hit
    // is the sphere beyond it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_EQ(hit.gameObject, beyond);
}

TEST_F(RaycastTest, BadRaysHitNothing) {
    Sphere("target", {0, 0, 5}, 1.0f, false);
    RaycastHit hit;
    // A zero direction, a NaN origin and a negative length must each give a plain miss, even with
    // a target straight ahead.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, &hit));
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}, &hit));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, -1.0f, Physics::kAllLayers, &hit));
    EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {0, 0, 0}).empty());
}

// Needs no engine, so it is a plain TEST and silences the log itself. Names and ignored pairs are
// reached through static calls, so the ignored pair is cleared again below.
TEST(LayersTest, NamesDefaultsAndRefusals) {
    Log::SetConsole(false);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::LayerToName(2), "Ignore Raycast");
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Layers::LayerToName(40), "");

    EXPECT_TRUE(Layers::Define(12, "Debris"));
    EXPECT_EQ(Layers::NameToLayer("Debris"), 12);
    EXPECT_TRUE(Layers::Define(12, "Debris"));   // the same again is fine
    EXPECT_FALSE(Layers::Define(13, "Debris"));  // a name belongs to one layer
    EXPECT_FALSE(Layers::Define(5, "Hud"));      // built-in layers keep their names
    // Layers are bits of a 32-bit mask, so 31 is the highest index.
    EXPECT_FALSE(Layers::Define(32, "Overflow"));
    // An unknown name adds no bit. Its index is -1, which must not be used as a shift, and the
    // result is 1 + 4096.
    EXPECT_EQ(Layers::GetMask({"Default", "Debris", "Nowhere"}), (1u << 0) | (1u << 12));

    Layers::IgnoreLayerCollision(12, 3);
    // The pair is asked for in the opposite order, since ignoring works both ways.
    EXPECT_TRUE(Layers::GetIgnoreLayerCollision(3, 12));
    Layers::IgnoreLayerCollision(12, 3, false);
    EXPECT_FALSE(Layers::GetIgnoreLayerCollision(3, 12));
    Layers::IgnoreLayerCollision(99, 3);  // logged, no effect
    Log::SetConsole(true);
}

}  // namespace
}  // namespace vx::testing
