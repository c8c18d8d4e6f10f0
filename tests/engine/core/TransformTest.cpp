/*
 * Tests how transforms turn local values and parents into world placements. The first tests
 * compare hand-worked positions within a tolerance; the matrix tests rebuild placements from the
 * chain of local values, root first, and demand equal floats, so the order of the arithmetic is
 * fixed too. Others check that changes to an object or its ancestors reach kept placements and
 * MovedSince, and that Euler angles survive conversion.
 */
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <random>

#include "CoreFixture.h"

namespace vx::test {
namespace {

// Every component must differ by less than 1e-4, which allows for rounding in the trigonometry but
// not for a wrong axis or sign.
bool Near(glm::vec3 a, glm::vec3 b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

TEST_F(CoreTest, WorldPlacementFollowsParents) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::Create("c", &p->transform());
    p->transform().SetPosition({1, 2, 3});
    p->transform().SetLocalEulerAngles({0, 90, 0});
    p->transform().SetLocalScale(glm::vec3(2));
    // Scale applies first, then yaw, then translation: (1, 0, 0) becomes (2, 0, 0), then (0, 0,
    // -2), and with (1, 2, 3) added (1, 2, 1).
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
    // Keeping the world placement rewrites the local one: (3, 4, 0) less the parent's (10, 0, 0)
    // is (-7, 4, 0).
    b->transform().SetParent(&a->transform(), true);
    EXPECT_TRUE(Near(b->transform().Position(), {3, 4, 0}));
    EXPECT_TRUE(Near(b->transform().LocalPosition(), {-7, 4, 0}));
    // Without keeping, the local (-7, 4, 0) stays as it is and becomes the world position, as no
    // parent is left.
    b->transform().SetParent(nullptr, false);
    EXPECT_TRUE(Near(b->transform().Position(), {-7, 4, 0}));
    a->transform().SetParent(&b->transform());
    b->transform().SetParent(&a->transform());  // a cycle is refused
    EXPECT_EQ(b->transform().Parent(), nullptr);
}

// The world matrix is built entry by entry; every entry must equal what multiplying out
// translate · rotate · scale and the parents' matrices gives, to the last bit (replays and the
// seeded game repeat only if placements do), also after a parent moved or a link's own values
// changed since its matrix was last made.
TEST_F(CoreTest, WorldMatricesEqualTheFullProductOfTheChain) {
    struct Placement {
        glm::vec3 position, euler, scale;
    };
    // Rotations under uneven scales give shear, which no single position, rotation and scale can
    // express, so only multiplying the matrices down the chain gives the right entries.
    const Placement chain[] = {
        {{1.25f, -3.5f, 7.125f}, {10, 20, 30}, {2, 2, 2}},
        {{-0.3f, 0.7f, 0.11f}, {-75, 130, 5}, {0.5f, 1.7f, -1.1f}},
        {{13.7f, 0, -2.9f}, {0, 0, 0}, {1, 1, 1}},
        {{0.001f, 250, -4.4f}, {33, -190, 271}, {3.3f, 0.25f, 0.8f}},
    };
    std::vector<GameObject*> objects;
    for (const Placement& p : chain) {
        GameObject* go =
            GameObject::Create("link", objects.empty() ? nullptr : &objects.back()->transform());
        go->transform().SetLocalPosition(p.position);
        go->transform().SetLocalEulerAngles(p.euler);
        go->transform().SetLocalScale(p.scale);
        objects.push_back(go);
    }
    // objects must run from the root down, each one the parent of the next, since expected carries
    // the product so far from link to link.
    const auto expectFullProducts = [&](const char* when) {
        glm::mat4 expected(1);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const Transform& t = objects[i]->transform();
            const glm::mat4 local = glm::translate(glm::mat4(1), t.LocalPosition()) *
                                    glm::mat4_cast(t.LocalRotation()) *
                                    glm::scale(glm::mat4(1), t.LocalScale());
            // Floating-point products depend on grouping, so the chain is multiplied as ((root ·
            // a) · b) · c; another grouping could differ in the last bit.
            expected = i == 0 ? local : expected * local;
            const glm::mat4& world = t.LocalToWorldMatrix();
            for (int c = 0; c < 4; ++c)
                for (int r = 0; r < 4; ++r)
                    EXPECT_EQ(world[c][r], expected[c][r])
                        << when << ": link " << i << " [" << c << "][" << r << "]";
        }
    };
    expectFullProducts("built");
    objects[0]->transform().SetLocalPosition({-2, 9.5f, 0.75f});
    expectFullProducts("root moved");
    // Link 2 is changed before link 1 with no read between, so link 1's change meets a child
    // already out of date on its way to link 3.
    objects[2]->transform().SetLocalScale({1.5f, 0.5f, 2});
    objects[1]->transform().SetLocalEulerAngles({5, 80, -40});
    expectFullProducts("links changed");
    objects[3]->transform().SetParent(&objects[1]->transform());  // keeps its world placement
    // Drops the old middle link from the list only, so that the list runs from parent to child
    // again. The expected values come from the moved link's new local values, so this checks that
    // its matrix agrees with them, not that the placement was kept.
    objects.erase(objects.begin() + 2);
    expectFullProducts("re-parented");
}

// World placements are kept between reads and marked out of date as parents change, skipping
// parts already out of date. A long mixed run of changes anywhere in a small tree, each followed
// by one read of one object (so most of the tree is left with whatever its caches hold), must
// give what the chain of local values gives, to the last bit.
TEST_F(CoreTest, KeptPlacementsFollowEveryChangeAboveThem) {
    // A fixed seed repeats the same run, so the step number in a failure can be reached again.
    std::mt19937 random(15);
    const auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const auto pick = [&](std::size_t n) { return std::size_t(random() % n); };
    std::vector<GameObject*> objects;
    for (int i = 0; i < 7; ++i) {
        // Two roots, then each object under one made before it.
        Transform* parent = i < 2 ? nullptr : &objects[pick(objects.size())]->transform();
        objects.push_back(GameObject::Create("node", parent));
    }
    const auto chainOf = [](const Transform& t) {
        std::vector<const Transform*> chain;
        for (const Transform* link = &t; link; link = link->Parent()) chain.insert(chain.begin(), link);
        return chain;
    };
    for (int step = 0; step < 400; ++step) {
        Transform& t = objects[pick(objects.size())]->transform();
        const glm::vec3 v(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3));
        switch (pick(6)) {
            case 0: t.SetLocalPosition(v); break;
            case 1: t.SetPosition(v); break;
            case 2: t.SetLocalEulerAngles(v * 60.0f); break;
            case 3: t.SetRotation(Transform::Euler(v * 60.0f)); break;
            // Kept away from zero, since a zero scale in a parent could not be undone when a world
            // position is turned into a local one.
            case 4: t.SetLocalScale(glm::vec3(uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2))); break;
            case 5: {
                Transform& other = objects[pick(objects.size())]->transform();
                // t cannot go under an object below itself, so it becomes a root in that case.
                // About half of the moves keep the world placement and the rest keep the local
                // values.
                t.SetParent(other.IsChildOf(&t) ? nullptr : &other, pick(2) == 0);
                break;
            }
        }
        const Transform& read = objects[pick(objects.size())]->transform();
        glm::mat4 matrix(1);
        glm::quat rotation(1, 0, 0, 0);
        for (const Transform* link : chainOf(read)) {
            const glm::mat4 local = glm::translate(glm::mat4(1), link->LocalPosition()) *
                                    glm::mat4_cast(link->LocalRotation()) *
                                    glm::scale(glm::mat4(1), link->LocalScale());
            matrix = link->Parent() ? matrix * local : local;
            // Rotations multiply without the scales, so the expected rotation is not one read back
            // from the matrix, where uneven scales would distort it.
            rotation = link->Parent() ? rotation * link->LocalRotation() : link->LocalRotation();
        }
        // Just one getter is read in a step, so a read cannot hide that another getter's kept
        // value is out of date.
        switch (pick(3)) {
            case 0: {
                const glm::mat4& world = read.LocalToWorldMatrix();
                for (int c = 0; c < 4; ++c)
                    for (int r = 0; r < 4; ++r)
                        ASSERT_EQ(world[c][r], matrix[c][r]) << "step " << step << " [" << c << "][" << r << "]";
                break;
            }
            case 1: {
                const glm::vec3 p = read.Position();
                for (int r = 0; r < 3; ++r) ASSERT_EQ(p[r], matrix[3][r]) << "step " << step;
                break;
            }
            case 2: {
                const glm::quat q = read.Rotation();
                for (int r = 0; r < 4; ++r) ASSERT_EQ(q[r], rotation[r]) << "step " << step;
                break;
            }
        }
    }
}

// What mirrors placements (the physics) trusts MovedSince to see every change that can move an
// object: its own setters and its parents', and nothing else's.
TEST_F(CoreTest, MovedSinceSeesEveryChangeAboveAndNothingBesides) {
    struct Case {
        const char* what;
        void (*change)(Transform& grandparent, Transform& parent, Transform& self,
                       Transform& other);
        // True means that something which can move the object was set, not that its placement
        // differs: the cases with a new parent leave the object where it was and still count.
        bool moves;
    };
    const Case cases[] = {
        {"own local position", [](Transform&, Transform&, Transform& s, Transform&) {
             s.SetLocalPosition({1, 0, 0});
         }, true},
        {"own rotation", [](Transform&, Transform&, Transform& s, Transform&) {
             s.SetRotation(Transform::Euler({0, 30, 0}));
         }, true},
        {"own scale", [](Transform&, Transform&, Transform& s, Transform&) {
             s.SetLocalScale(glm::vec3(2));
         }, true},
        {"own parent", [](Transform& g, Transform&, Transform& s, Transform&) {
             s.SetParent(&g, false);
         }, true},
        {"the parent's position", [](Transform&, Transform& p, Transform&, Transform&) {
             p.SetPosition({0, 1, 0});
         }, true},
        {"the grandparent's new parent", [](Transform& g, Transform&, Transform&, Transform& o) {
             g.SetParent(&o);
         }, true},
        {"another object", [](Transform&, Transform&, Transform&, Transform& o) {
             o.SetLocalPosition({5, 0, 0});
         }, false},
        {"a child of its own", [](Transform&, Transform&, Transform& s, Transform&) {
             GameObject::Create("child", &s)->transform().SetLocalPosition({0, 2, 0});
         }, false},
    };
    for (const Case& c : cases) {
        GameObject* g = GameObject::Create("g");
        GameObject* p = GameObject::Create("p", &g->transform());
        GameObject* s = GameObject::Create("s", &p->transform());
        GameObject* o = GameObject::Create("o");
        // Taken after the four objects are made, so that making them does not count as a change.
        const std::uint64_t seen = Transform::ChangeCount();
        EXPECT_FALSE(s->transform().MovedSince(seen)) << c.what;
        c.change(g->transform(), p->transform(), s->transform(), o->transform());
        EXPECT_EQ(s->transform().MovedSince(seen), c.moves) << c.what;
        for (GameObject* go : {g, o}) GameObject::Destroy(go);
    }
}

TEST_F(CoreTest, EulerAnglesRoundTrip) {
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 0, 45), glm::vec3(80, 300, 5)}) {
        glm::vec3 back = Transform::ToEuler(Transform::Euler(e));
        // Different angles can name one rotation, as 300 and -60 do, so the check turns a vector
        // by both rotations and compares the results, not the angles.
        EXPECT_TRUE(Near(Transform::Euler(back) * glm::vec3(1, 2, 3), Transform::Euler(e) * glm::vec3(1, 2, 3)));
    }
    // Positive Z roll turns +X toward +Y.
    EXPECT_TRUE(Near(Transform::Euler({0, 0, 90}) * glm::vec3(1, 0, 0), {0, 1, 0}));
}

}  // namespace
}  // namespace vx::test
