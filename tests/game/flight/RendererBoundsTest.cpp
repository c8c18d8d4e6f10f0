// A renderer's world box is exactly the box of its mesh's eight corners carried through the
// object's placement, bit for bit: the camera frames the rocket by it every frame, and a seeded
// run must come out the same however the box is worked out.

#include <gtest/gtest.h>

#include <random>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/flight/RendererBounds.h"

namespace {

WorldBox CornerByCorner(const vx::MeshRenderer& r) {
    glm::vec3 lo, hi;
    r.mesh->LocalBox(lo, hi);
    WorldBox box;
    for (int i = 0; i < 8; ++i)
        box.Encapsulate(r.gameObject().transform().TransformPoint(
            glm::vec3(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z)));
    return box;
}

std::shared_ptr<vx::Mesh> Triangle(glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    std::vector<vx::Vertex> v(3);
    v[0].position = a, v[1].position = b, v[2].position = c;
    return std::make_shared<vx::Mesh>(std::move(v), std::vector<std::uint32_t>{0, 1, 2});
}

TEST(RendererBoundsTest, TheBoxIsTheCornersBoxExactlyUnderAnyPlacement) {
    vx::Engine engine;
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> any(-40.0f, 40.0f), angle(-180.0f, 180.0f),
        scale(-3.0f, 3.0f);
    vx::GameObject* parent = vx::GameObject::Create("parent");
    vx::GameObject* part = vx::GameObject::Create("part", &parent->transform());
    auto* r = part->AddComponent<vx::MeshRenderer>();
    // A flat mesh too: a box with no depth must keep its plane exactly.
    for (auto mesh : {Triangle({-1, -2, 0.5f}, {3, 1, 2}, {0.25f, 4, -1}),
                      Triangle({-1, 0, 0}, {1, 0, 0}, {0, 2, 0})}) {
        r->mesh = mesh;
        for (int trial = 0; trial < 300; ++trial) {
            parent->transform().SetPosition({any(rng), any(rng) * 10, any(rng)});
            const glm::vec3 turn{angle(rng), angle(rng), angle(rng)};
            parent->transform().SetRotation(vx::Transform::Euler(turn));
            part->transform().SetLocalPosition({any(rng), any(rng), any(rng)});
            part->transform().SetLocalRotation(vx::Transform::Euler({angle(rng), 0, angle(rng)}));
            const float depth = trial % 7 ? scale(rng) : 0.0f;  // now and then a flat placement
            part->transform().SetLocalScale({scale(rng), scale(rng), depth});
            const WorldBox fast = RendererWorldBounds(*r), slow = CornerByCorner(*r);
            ASSERT_TRUE(fast.valid);
            for (int k = 0; k < 3; ++k) {
                ASSERT_EQ(fast.min[k], slow.min[k]) << "trial " << trial << " axis " << k;
                ASSERT_EQ(fast.max[k], slow.max[k]) << "trial " << trial << " axis " << k;
            }
        }
    }
    r->mesh = std::make_shared<vx::Mesh>();
    EXPECT_FALSE(RendererWorldBounds(*r).valid);
}


TEST(RendererBoundsTest, TheActivePartsBoxIsTheirBoxesFoldedLeavingOutHiddenAndEmptyParts) {
    vx::Engine engine;
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> any(-20.0f, 20.0f), angle(-180.0f, 180.0f);
    vx::GameObject* ship = vx::GameObject::Create("ship");
    std::vector<vx::Ref<vx::MeshRenderer>> parts;
    for (int i = 0; i < 6; ++i) {
        vx::GameObject* part = vx::GameObject::Create("part", &ship->transform());
        part->transform().SetLocalPosition({any(rng), any(rng), any(rng)});
        part->transform().SetLocalRotation(vx::Transform::Euler({angle(rng), angle(rng), 0}));
        auto* r = part->AddComponent<vx::MeshRenderer>();
        r->mesh = Triangle({any(rng), any(rng), 0}, {any(rng), 1, any(rng)}, {2, any(rng), 3});
        parts.emplace_back(r);
    }
    parts[1]->gameObject().SetActive(false);
    parts[3]->SetEnabled(false);
    parts[4]->mesh = std::make_shared<vx::Mesh>();
    for (int trial = 0; trial < 50; ++trial) {
        ship->transform().SetPosition({any(rng), any(rng) * 50, any(rng)});
        ship->transform().SetRotation(vx::Transform::Euler({angle(rng), angle(rng), angle(rng)}));
        WorldBox folded;
        for (int i : {0, 2, 5}) folded.Encapsulate(RendererWorldBounds(*parts[std::size_t(i)]));
        const WorldBox box = ActiveRenderersBounds(parts);
        ASSERT_TRUE(box.valid);
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(box.min[k], folded.min[k]) << "trial " << trial << " axis " << k;
            ASSERT_EQ(box.max[k], folded.max[k]) << "trial " << trial << " axis " << k;
        }
    }
    parts[0]->gameObject().SetActive(false);
    parts[2]->gameObject().SetActive(false);
    parts[5]->gameObject().SetActive(false);
    EXPECT_FALSE(ActiveRenderersBounds(parts).valid);
}

}  // namespace
