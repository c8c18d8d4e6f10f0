/*
 * Assembles rockets from a few simple meshes. A position picks a pod shape and an accent colour,
 * and BuildPodParts then hangs the coloured parts on a pod object. BuildRocket makes the flying
 * version: it adds the ship, effect and sound components, reserves slot 0 for the capsule and
 * stacks the boosters downwards, telling each booster which nozzles are big and which small.
 * BuildInvention stacks three pods under a nose cone without those components. The public
 * functions wrap both builders as prefabs, so an object is made only when a prefab is called.
 */
#include "game/content/RocketModels.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/content/RocketArt.h"
#include "game/content/RocketEffects.h"
#include "game/content/RocketSounds.h"
#include "game/flight/SpaceshipFX.h"
#include "game/flight/SpaceshipPod.h"
#include "game/flight/SpaceshipSFX.h"
#include "game/flight/Vesselship.h"
#include "game/frame/Constants.h"

namespace RocketModels {

namespace {

using RocketArt::AddPart;
namespace C = RocketArt::Color;

// Sizes depend on each other: bodies are 1.5 tall around the pod's origin, so their ends lie at
// +0.75 and -0.75, and the part offsets below build on that. The bands are 0.025 wider in radius
// than the straight bodies they wrap, which keeps the two surfaces from coinciding.
struct PodMeshes {
    vx::MeshPtr body = vx::MeshFactory::Cylinder(0.55f, 1.5f, 10, true);
    vx::MeshPtr bodyWide = vx::MeshFactory::Cylinder(0.62f, 1.5f, 10, true);
    vx::MeshPtr bodyTaper = vx::MeshFactory::Cone(0.56f, 1.5f, 10, true, 0.44f);
    vx::MeshPtr band = vx::MeshFactory::Cylinder(0.575f, 0.22f, 10, true);
    vx::MeshPtr bandWide = vx::MeshFactory::Cylinder(0.645f, 0.22f, 10, true);
    vx::MeshPtr nozzle = vx::MeshFactory::Cone(0.36f, 0.3f, 10, true, 0.22f);
    vx::MeshPtr nozzleSmall = vx::MeshFactory::Cone(0.14f, 0.16f, 8, true, 0.08f);
    vx::MeshPtr fin = vx::MeshFactory::Box(glm::vec3(0.06f, 0.6f, 0.4f));
    vx::MeshPtr finLong = vx::MeshFactory::Box(glm::vec3(0.06f, 1.0f, 0.32f));
    vx::MeshPtr sideBody = vx::MeshFactory::Cylinder(0.2f, 1.0f, 8, true);
    vx::MeshPtr sideNose = vx::MeshFactory::Cone(0.2f, 0.35f, 8, true);
    vx::MeshPtr window = vx::MeshFactory::Box(glm::vec3(0.16f, 0.16f, 0.05f));
    vx::MeshPtr noseCone = vx::MeshFactory::Cone(0.55f, 1.1f, 10, true);
};

const PodMeshes& Meshes() {
    // Built on the first call, then reused by every pod, so all rockets share one set of meshes.
    static const PodMeshes meshes;
    return meshes;
}

struct PodRenderers {
    std::vector<vx::MeshRenderer*> big, small;
};

void AddFins(vx::GameObject* pod, const vx::MeshPtr& mesh, int count, float radius, float y,
             const glm::vec4& color) {
    for (int i = 0; i < count; ++i) {
        // The same angle places the fin and turns it outwards. With three fins the angles are 180,
        // 300 and 420 degrees; 180 gives sin 0 and cos -1, so the first lands at -Z.
        const float a = 360.0f * float(i) / float(count) + 180.0f;  // one fin faces the camera
        const float rad = glm::radians(a);
        AddPart(pod, "Fin" + std::to_string(i), mesh, color,
                glm::vec3(std::sin(rad) * radius, y, std::cos(rad) * radius), glm::vec3(0, a, 0));
    }
}

// The meshes of one booster pod of a shape, centred on the pod's origin.
PodRenderers BuildPodParts(vx::GameObject* pod, int shape, const glm::vec4& accent) {
    const PodMeshes& m = Meshes();
    PodRenderers out;
    const glm::vec4 hull = C::Hull;
    switch (shape) {
        case 1: {  // twin side boosters
            AddPart(pod, "Body", m.body, hull, glm::vec3(0));
            AddPart(pod, "Band", m.band, accent, glm::vec3(0, 0.62f, 0));
            // Runs for side -1 and +1. At x = 0.72 a booster of radius 0.2 reaches in to 0.52,
            // just inside the hull's 0.55, so it looks attached. The two fins sit at -Z and +Z,
            // clear of it.
            for (int side = -1; side <= 1; side += 2) {
                const float x = 0.72f * float(side);
                AddPart(pod, "SideBody", m.sideBody, hull, glm::vec3(x, -0.15f, 0));
                AddPart(pod, "SideNose", m.sideNose, accent, glm::vec3(x, 0.52f, 0));
                out.small.push_back(
                    AddPart(pod, "SideNozzle", m.nozzleSmall, C::Metal, glm::vec3(x, -0.73f, 0)));
            }
            AddFins(pod, m.fin, 2, 0.6f, -0.4f, accent);
            break;
        }
        case 2: {  // striped with windows
            AddPart(pod, "Body", m.body, hull, glm::vec3(0));
            AddPart(pod, "Band", m.band, accent, glm::vec3(0, 0.62f, 0));
            AddPart(pod, "BandLow", m.band, accent, glm::vec3(0, -0.2f, 0));
            for (int i = 0; i < 3; ++i)
                AddPart(pod, "Window", m.window, C::Window,
                        glm::vec3(-0.25f + 0.25f * float(i), 0.25f, -0.54f), glm::vec3(0),
                        glm::vec3(1), RocketArt::Bright());
            AddFins(pod, m.fin, 4, 0.6f, -0.45f, accent);
            break;
        }
        case 3: {  // slim and tapered, long swept fins
            AddPart(pod, "Body", m.bodyTaper, hull, glm::vec3(0));
            // Narrowed to 0.575 * 0.98 = 0.5635, still just outside the tapered body's largest
            // radius of 0.56.
            AddPart(pod, "Band", m.band, accent, glm::vec3(0, -0.62f, 0), glm::vec3(0),
                    glm::vec3(0.98f, 1, 0.98f));
            AddFins(pod, m.finLong, 3, 0.55f, -0.25f, accent);
            break;
        }
        case 4: {  // heavy: wide body with four small engines round the big one
            AddPart(pod, "Body", m.bodyWide, hull, glm::vec3(0));
            AddPart(pod, "Band", m.bandWide, accent, glm::vec3(0, 0.62f, 0));
            AddPart(pod, "BandMid", m.bandWide, C::HullShade, glm::vec3(0, 0.0f, 0), glm::vec3(0),
                    glm::vec3(1, 0.4f, 1));
            for (int i = 0; i < 4; ++i) {
                // Starting at 45 degrees puts the engines between the four fins, which stand at
                // multiples of 90.
                const float a = glm::radians(45.0f + 90.0f * float(i));
                out.small.push_back(
                    AddPart(pod, "SmallNozzle", m.nozzleSmall, C::Metal,
                            glm::vec3(std::sin(a) * 0.42f, -0.83f, std::cos(a) * 0.42f)));
            }
            AddFins(pod, m.fin, 4, 0.68f, -0.45f, accent);
            break;
        }
        // Also catches shape 0 and any index without its own case, so a pod is built for every
        // shape.
        default: {  // classic: three fins
            AddPart(pod, "Body", m.body, hull, glm::vec3(0));
            AddPart(pod, "Band", m.band, accent, glm::vec3(0, 0.62f, 0));
            AddPart(pod, "Stripe", m.band, C::HullShade, glm::vec3(0, 0.1f, 0), glm::vec3(0),
                    glm::vec3(1, 0.3f, 1));
            AddFins(pod, m.fin, 3, 0.6f, -0.4f, accent);
            break;
        }
    }
    // Common to all shapes: half the body, 0.75, plus half the nozzle, 0.15, gives the -0.9. So
    // big holds exactly one renderer, while small holds two, four or none.
    out.big.push_back(AddPart(pod, "Nozzle", m.nozzle, C::Metal, glm::vec3(0, -0.9f, 0)));
    return out;
}

int ShapeOf(int position) {
    return ((position % kShapeCount) + kShapeCount) % kShapeCount;
}
glm::vec4 AccentOf(int position) {
    // Each full round of shapes shifts the accent by one extra step, so a returning shape meets
    // more of the palette. With five shapes, for instance, shape 0 would get accents 0, 6, 2, 8
    // and 4 instead of only 0 and 5.
    return RocketArt::Accent(position / kShapeCount + position);
}

vx::GameObject* BuildRocket(vx::Transform* parent, int position) {
    const int shape = ShapeOf(position);
    const glm::vec4 accent = AccentOf(position);

    vx::GameObject* root = vx::GameObject::Create("Rocket" + std::to_string(position), parent);
    auto* ship = root->AddComponent<Vesselship>();
    auto* fx = root->AddComponent<SpaceshipFX>();
    auto* sfx = root->AddComponent<SpaceshipSFX>();

    fx->m_thrustFXModel = RocketEffects::ThrustFXModel();
    fx->m_thrustMiniFXModel = RocketEffects::ThrustMiniFXModel();
    fx->m_explosionFXModel = RocketEffects::ExplosionFXModel();
    fx->m_landFXModel = RocketEffects::LandFXModel();
    fx->m_boostFXGreatModel = RocketEffects::BoostFXModel(BoostRankValue::RankValue::Great);
    fx->m_boostFXPerfectModel = RocketEffects::BoostFXModel(BoostRankValue::RankValue::Perfect);
    fx->m_boostFXInsaneModel = RocketEffects::BoostFXModel(BoostRankValue::RankValue::Insane);
    fx->m_trail = vx::Ref<vx::TrailRenderer>(RocketEffects::AddTrail(root));
    RocketSounds::Apply(*sfx);

    // Slot 0 holds a placeholder the capsule head replaces.
    vx::GameObject* slot0 = vx::GameObject::Create("CapsuleSlot", &root->transform());
    // Must be pushed before the boosters: the index in m_pods then equals the slot number, with
    // the capsule at 0 and Pod1 at 1.
    ship->m_pods.push_back(vx::Ref<SpaceshipPod>(slot0->AddComponent<SpaceshipPod>()));
    for (int k = 1; k < kPodSlots; ++k) {
        vx::GameObject* podObj =
            vx::GameObject::Create("Pod" + std::to_string(k), &root->transform());
        podObj->transform().SetLocalPosition(
            glm::vec3(0, kFirstBoosterY - float(k - 1) * kPodSpacing, 0));
        auto* pod = podObj->AddComponent<SpaceshipPod>();
        PodRenderers parts = BuildPodParts(podObj, shape, accent);
        for (auto* r : parts.big) pod->m_podsWithBigFX.push_back(vx::Ref<vx::MeshRenderer>(r));
        for (auto* r : parts.small) pod->m_podsWithSmallFX.push_back(vx::Ref<vx::MeshRenderer>(r));
        ship->m_pods.push_back(vx::Ref<SpaceshipPod>(pod));
    }
    return root;
}

vx::GameObject* BuildInvention(vx::Transform* parent, int position) {
    const int shape = ShapeOf(position);
    const glm::vec4 accent = AccentOf(position);
    vx::GameObject* root = vx::GameObject::Create("Invention" + std::to_string(position), parent);
    AddPart(root, "Nose", Meshes().noseCone, accent, glm::vec3(0, 1.3f, 0));
    AddPart(root, "NoseWindow", Meshes().window, C::Window, glm::vec3(0, 1.1f, -0.36f),
            glm::vec3(0), glm::vec3(1.4f), RocketArt::Bright());
    for (int k = 0; k < 3; ++k) {
        vx::GameObject* pod = vx::GameObject::Create("Pod" + std::to_string(k), &root->transform());
        // Here the count starts at 0, so the top pod sits at the origin, its upper end at 0.75,
        // where the 1.1 tall nose centred on 1.3 begins.
        pod->transform().SetLocalPosition(glm::vec3(0, -float(k) * kPodSpacing, 0));
        BuildPodParts(pod, shape, accent);
    }
    return root;
}

}  // namespace

int ModelCount() {
    // One more than the number of solar systems, so the positions in both lists run from 0 to
    // SolarSystemCount inclusive.
    return Constants::SolarSystemCount + 1;
}

vx::Prefab RocketModel(int position) {
    return [position](vx::Transform* parent) { return BuildRocket(parent, position); };
}

std::vector<vx::Prefab> RocketModels() {
    std::vector<vx::Prefab> out;
    for (int i = 0; i < ModelCount(); ++i) out.push_back(RocketModel(i));
    return out;
}

vx::Prefab InventionModel(int position) {
    return [position](vx::Transform* parent) { return BuildInvention(parent, position); };
}

std::vector<vx::Prefab> InventionModels() {
    std::vector<vx::Prefab> out;
    for (int i = 0; i < ModelCount(); ++i) out.push_back(InventionModel(i));
    return out;
}

}  // namespace RocketModels
