#include <glm/gtc/epsilon.hpp>

#include "CoreFixture.h"

namespace vx::test {
namespace {

bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(CoreTest, WorldPlacementFollowsParents) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", &p->transform());
    p->transform().SetPosition({1, 2, 3});
    p->transform().SetLocalEulerAngles({0, 90, 0});
    p->transform().SetLocalScale(glm::vec3(2));
    c->transform().SetLocalPosition({1, 0, 0});
    // Yaw 90° turns +X into -Z.
    EXPECT_TRUE(Near(c->transform().Position(), {1, 2, 1}));
    EXPECT_TRUE(Near(c->transform().Forward(), {1, 0, 0}));
    EXPECT_TRUE(Near(p->transform().InverseTransformPoint(c->transform().Position()), {1, 0, 0}));
}

TEST_F(CoreTest, ReparentingKeepsOrResetsTheWorldPlacement) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetPosition({10, 0, 0});
    GameObject* b = GameObject::Create("b");
    b->transform().SetPosition({3, 4, 0});
    b->transform().SetParent(&a->transform(), true);
    EXPECT_TRUE(Near(b->transform().Position(), {3, 4, 0}));
    EXPECT_TRUE(Near(b->transform().LocalPosition(), {-7, 4, 0}));
    b->transform().SetParent(nullptr, false);
    EXPECT_TRUE(Near(b->transform().Position(), {-7, 4, 0}));
    a->transform().SetParent(&b->transform());
    b->transform().SetParent(&a->transform());  // a cycle is refused
    EXPECT_EQ(b->transform().Parent(), nullptr);
}

TEST_F(CoreTest, EulerAnglesRoundTrip) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 0, 45), glm::vec3(80, 300, 5)}) {
        glm::vec3 back = Transform::ToEuler(Transform::Euler(e));
        EXPECT_TRUE(Near(Transform::Euler(back) * glm::vec3(1, 2, 3), Transform::Euler(e) * glm::vec3(1, 2, 3)));
    }
    // Positive Z roll turns +X toward +Y.
    EXPECT_TRUE(Near(Transform::Euler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0}));
}

}  // namespace
}  // namespace vx::test
