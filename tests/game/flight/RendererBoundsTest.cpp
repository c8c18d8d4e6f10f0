// A renderer's world box is exactly the box of its mesh's eight corners carried through the
// object's placement, bit for bit: the camera frames the rocket by it every frame, and a seeded
// run must come out the same however the box is worked out.

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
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

namespace {

// The exact box is ActiveRenderersBounds' bit for bit; the holding box holds it.
void ExpectBoxes(PartBoxes& boxes, vx::GameObject& ship, KeptRenderers& kept, int trial) {
    const auto& renderers = kept.Of(ship);
    ASSERT_TRUE(boxes.Follow(ship, renderers)) << "trial " << trial;
    const WorldBox exact = boxes.Exact(), hold = boxes.Holding(),
                   folded = ActiveRenderersBounds(renderers);
    ASSERT_TRUE(exact.valid && hold.valid && folded.valid) << "trial " << trial;
    for (int k = 0; k < 3; ++k) {
        ASSERT_EQ(exact.min[k], folded.min[k]) << "trial " << trial << " axis " << k;
        ASSERT_EQ(exact.max[k], folded.max[k]) << "trial " << trial << " axis " << k;
        ASSERT_LE(hold.min[k], exact.min[k]) << "trial " << trial << " axis " << k;
        ASSERT_GE(hold.max[k], exact.max[k]) << "trial " << trial << " axis " << k;
    }
}

}  // namespace

// The camera keeps the rocket under the texts by these boxes each frame: whatever the parts do
// between two frames (move on their pod, show, hide, take another mesh or change it, drop off),
// the exact box must be the one worked out afresh and the holding box must hold it.
TEST(RendererBoundsTest, ThePartBoxesFollowFlightAndEveryChangeOfTheParts) {
    vx::Engine engine;
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> any(-20.0f, 20.0f), angle(-180.0f, 180.0f),
        size(0.2f, 3.0f);
    // A ship as the rocket is built: a spinning node holding pods, each with nested parts, and a
    // part on the ship itself.
    vx::GameObject* ship = vx::GameObject::Create("ship");
    vx::GameObject* spin = vx::GameObject::Create("spin", &ship->transform());
    std::vector<vx::GameObject*> pods, parts;
    for (int p = 0; p < 3; ++p) {
        vx::GameObject* pod = vx::GameObject::Create("pod", &spin->transform());
        pod->transform().SetLocalPosition({0, 2.0f * float(p), 0});
        pod->transform().SetLocalScale(glm::vec3(0.63f));
        pods.push_back(pod);
        for (int i = 0; i < 3; ++i) {
            vx::GameObject* part = vx::GameObject::Create("part", &pod->transform());
            part->transform().SetLocalPosition({any(rng) * 0.1f, any(rng) * 0.1f, 0});
            part->transform().SetLocalRotation(vx::Transform::Euler({angle(rng), 0, angle(rng)}));
            part->AddComponent<vx::MeshRenderer>()->mesh =
                Triangle({-size(rng), 0, 0}, {size(rng), 1, size(rng)}, {0, size(rng), -1});
            parts.push_back(part);
        }
    }
    ship->AddComponent<vx::MeshRenderer>()->mesh = Triangle({-1, -1, -1}, {1, 0, 1}, {0, 1, 0});
    KeptRenderers kept;
    PartBoxes boxes;
    for (int trial = 0; trial < 600; ++trial) {
        ship->transform().SetPosition({any(rng), 50.0f * float(trial), any(rng)});
        ship->transform().SetRotation(vx::Transform::Euler({angle(rng), angle(rng), angle(rng)}));
        spin->transform().SetLocalEulerAngles({0, 35.0f * float(trial), 0});
        vx::MeshRenderer* changed = parts[std::size_t(trial) % parts.size()]->GetComponent<vx::MeshRenderer>();
        switch (trial % 60) {
            case 10:  // a part moves on its pod, another pod turns
                parts[4]->transform().SetLocalPosition({any(rng), any(rng), any(rng)});
                pods[1]->transform().SetLocalRotation(vx::Transform::Euler({angle(rng), 0, 0}));
                break;
            case 20:  // a part takes another mesh; another's mesh grows in place
                changed->mesh = Triangle({-9, -9, -9}, {9, 9, 9}, {0, 9, 0});
                parts[2]->GetComponent<vx::MeshRenderer>()->mesh->ApplyTransform(
                    glm::scale(glm::mat4(1), glm::vec3(1.5f)));
                parts[2]->GetComponent<vx::MeshRenderer>()->mesh->MarkChanged();
                break;
            case 25:  // hidden: a pod, a renderer switched off, an emptied mesh
                pods[0]->SetActive(false);
                changed->SetEnabled(false);
                parts[5]->GetComponent<vx::MeshRenderer>()->mesh = std::make_shared<vx::Mesh>();
                break;
            case 28:  // the emptied one gets a mesh, nothing else changes
                parts[5]->GetComponent<vx::MeshRenderer>()->mesh = Triangle({0, 0, 0}, {1, 1, 1}, {2, 0, 0});
                break;
            case 30:  // shown again, and moved while hidden
                pods[0]->transform().SetLocalPosition({3, 9, -3});
                pods[0]->SetActive(true);
                parts[std::size_t(trial - 5) % parts.size()]->GetComponent<vx::MeshRenderer>()->SetEnabled(true);
                break;
            case 40:  // a pod drops off, later it is taken back
                pods[2]->transform().SetParent(nullptr, true);
                break;
            case 50:
                pods[2]->transform().SetParent(&spin->transform(), true);
                break;
        }
        ExpectBoxes(boxes, *ship, kept, trial);
    }
}

// Where the parts do not turn on the ship, the holding box is the exact one widened a little:
// tight enough that the camera seldom needs the exact box.
TEST(RendererBoundsTest, TheHoldingBoxOfPartsThatDoNotTurnIsTheExactBoxWidenedALittle) {
    vx::Engine engine;
    vx::GameObject* ship = vx::GameObject::Create("ship");
    vx::GameObject* node = vx::GameObject::Create("node", &ship->transform());
    vx::GameObject* part = vx::GameObject::Create("part", &node->transform());
    part->transform().SetLocalPosition({0, 3, 0});
    part->AddComponent<vx::MeshRenderer>()->mesh = Triangle({-1, 0, -1}, {1, 2, 1}, {0, 1, 0});
    ship->transform().SetPosition({5, 4000, -2});
    KeptRenderers kept;
    PartBoxes boxes;
    ASSERT_TRUE(boxes.Follow(*ship, kept.Of(*ship)));
    const WorldBox hold = boxes.Holding(), exact = boxes.Exact();
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(hold.min[k], exact.min[k], 0.5f) << "axis " << k;
        EXPECT_NEAR(hold.max[k], exact.max[k], 0.5f) << "axis " << k;
    }
    part->SetActive(false);
    ASSERT_TRUE(boxes.Follow(*ship, kept.Of(*ship)));
    EXPECT_FALSE(boxes.Exact().valid);
    EXPECT_FALSE(boxes.Holding().valid);
}
