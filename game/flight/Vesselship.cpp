/*
 * Assembles the rocket from its pod slots and a copy of the current capsule, then works on
 * PodList, whose back is the pod that burns. Awake makes the spinning node first, Initialize fills
 * the list and hangs the shown pods under that node, and OnLaunch lights the last one. Each UsePod
 * then shortens the list from the back until the capsule alone is left. The bounds are measured
 * from the same list, so they shrink with it.
 */
#include "game/flight/Vesselship.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "game/flight/OperateManager.h"
#include "game/flight/RendererBounds.h"
#include "game/flight/SpaceshipCapsuleHead.h"
#include "game/flight/SpaceshipFX.h"
#include "game/flight/SpaceshipPod.h"
#include "game/flight/SpaceshipSFX.h"
#include "game/solarsystem/VesselLibrary.h"

namespace {

constexpr float kCapsuleScale = 0.63f;
constexpr float kFlightSpin = 35.0f;  // degrees per second about the long axis

// Walks down the children as well, so that every object in the tree carries the tag and not just
// the root.
void TagTree(vx::GameObject& go, const std::string& tag) {
    go.SetTag(tag);
    for (vx::Transform* child : go.transform().Children()) TagTree(child->gameObject(), tag);
}

}  // namespace

glm::vec3 Vesselship::Position() const {
    return transform().Position();
}

// The spin turns this child node, which leaves the rotation of the ship's own transform free for
// steering.
void Vesselship::Awake() {
    vx::GameObject* node = vx::GameObject::Create("RotateNode", &transform());
    node->transform().SetLocalPosition(glm::vec3(0));
    m_rotateNode = vx::Ref<vx::GameObject>(node);
}

void Vesselship::Update() {
    if (m_rotateSpeed == 0 || !m_rotateNode) return;
    vx::Transform& t = m_rotateNode->transform();
    glm::vec3 e = t.LocalEulerAngles();
    // Scaled by the frame time, so the spin does not depend on the frame rate: at 35 degrees per
    // second a 0.02 s frame adds 0.7 degrees.
    e.y += vx::Time::DeltaTime() * m_rotateSpeed;
    t.SetLocalEulerAngles(e);
}

void Vesselship::Initialize() {
    FX = vx::Ref<SpaceshipFX>(GetComponent<SpaceshipFX>());
    SFX = vx::Ref<SpaceshipSFX>(GetComponent<SpaceshipSFX>());
    if (!m_bottomNode) {
        vx::GameObject* bottom = vx::GameObject::Create("ShipBottom", &transform());
        m_bottomNode = vx::Ref<vx::GameObject>(bottom);
    }
    VesselLibrary* library = VesselLibrary::Instance();
    if (!library || !library->CurrentCapsule) {
        // Without a catalogue the rocket still flies, with its placeholder and no collider.
        vx::Log::Error("Vesselship: no capsule catalogue in the scene; the rocket has no capsule");
        PodList.clear();
        SetPodCount(OperateManager::PodsLeft);
        return;
    }
    InstantiateCapsule(library->CurrentCapsule->Capsule);
}

void Vesselship::InstantiateCapsule(const vx::Prefab& capsule) {
    if (m_pods.empty()) {
        vx::Log::Error("Vesselship: the rocket model has no pod slots");
        return;
    }
    vx::GameObject* copy = vx::Instantiate(capsule, &transform());
    SpaceshipCapsuleHead* head = copy ? copy->GetComponent<SpaceshipCapsuleHead>() : nullptr;
    if (!head) {
        vx::Log::Error("Vesselship: the capsule model has no SpaceshipCapsuleHead");
        if (copy) vx::GameObject::Destroy(copy);
        return;
    }
    // The capsule goes where slot 0 stands, read before that slot is replaced; an empty slot falls
    // back to the ship's own position.
    const glm::vec3 slot = m_pods[0] ? m_pods[0]->transform().Position() : Position();
    copy->transform().SetPosition(slot);
    copy->transform().SetLocalScale(glm::vec3(kCapsuleScale));
    m_capsuleHead = vx::Ref<SpaceshipCapsuleHead>(head);
    head->Initialize();

    SpaceshipPod* previous = m_pods[0].Get();
    // The capsule takes over slot 0 before the placeholder is destroyed, so the SetPodCount call
    // below shows and lists the capsule.
    m_pods[0] = vx::Ref<SpaceshipPod>(head);
    if (previous && previous != head) vx::GameObject::Destroy(&previous->gameObject());

    m_collider = head->Collider;
    PodList.clear();
    SetPodCount(OperateManager::PodsLeft);

    // Done after assembly, so the new capsule and the pods moved under the spinning node are
    // tagged too.
    TagTree(gameObject(), "Spaceship");
    // The collider stays off until SetColliderEnabled(true) is called.
    SetColliderEnabled(false);
}

void Vesselship::SetPodCount(int count) {
    const int slots = int(m_pods.size());
    if (count < 1 || count > slots) {
        vx::Log::Warning("Vesselship: pod count " + std::to_string(count) + " outside 1.." +
                         std::to_string(slots) + "; clamped");
        // With ten slots, 12 becomes 10 and 0 becomes 1. The inner max keeps the upper bound from
        // falling below the lower one when there are no slots, which std::clamp does not allow;
        // the loop below then adds nothing.
        count = std::clamp(count, 1, std::max(slots, 1));
    }
    PodList.clear();
    // Everything is hidden first, so going from five pods to three leaves no trace of the other
    // two.
    for (const auto& pod : m_pods)
        if (pod) pod->SetVisible(false);
    for (int i = 0; i < count && i < slots; ++i) {
        SpaceshipPod* pod = m_pods[std::size_t(i)].Get();
        if (!pod) continue;
        pod->SetVisible(true);
        // Moves the pod under the spinning node while keeping its place in the world; a pod left
        // outside would not turn with the rest.
        if (m_rotateNode) pod->transform().SetParent(&m_rotateNode->transform(), true);
        PodList.emplace_back(pod);
    }
    // Comes last, once the list holds the new set of pods.
    if (FX) FX->UpdateFXPositions();
}

void Vesselship::SetColliderEnabled(bool enabled) {
    if (m_collider) m_collider->SetEnabled(enabled);
}

void Vesselship::OnLaunch() {
    m_rotateSpeed = kFlightSpin;
    if (!PodList.empty()) LastPod = PodList.back();
    if (LastPod) LastPod->SetActive(true);
    if (FX) FX->OnLaunched();
}

void Vesselship::UsePod() {
    // All flames go out before the drop, so the falling pod does not keep burning.
    for (const auto& pod : PodList)
        if (pod) pod->SetActive(false);
    // The capsule head never falls off: it is what lands.
    if (PodList.size() > 1) {
        // With capsule, A and B in the list, B falls and A is lit below. With the capsule alone
        // nothing falls and the capsule is lit again.
        SpaceshipPod* dropped = PodList.back().Get();
        PodList.pop_back();
        if (dropped) dropped->Detach();
    }
    LastPod = PodList.empty() ? vx::Ref<SpaceshipPod>() : PodList.back();
    if (LastPod) LastPod->SetActive(true);
}

void Vesselship::OnLand() {
    m_rotateSpeed = 0;
    for (const auto& pod : PodList)
        if (pod) pod->SetActive(false);
    if (m_capsuleHead) m_capsuleHead->OnLand();
}

void Vesselship::OnLastBoostUsed() {
    if (m_capsuleHead) m_capsuleHead->OnLastBoostUsed();
}

Vesselship::Box Vesselship::PodBounds() const {
    WorldBox box;
    // Starting from a point gives a box even when no pod has a renderer left.
    box.Encapsulate(PodList.empty() || !PodList[0] ? Position()
                                                   : PodList[0]->transform().Position());
    for (const auto& pod : PodList) {
        if (!pod) continue;
        for (const auto& r : pod->MeshRenderers)
            if (r) box.Encapsulate(RendererWorldBounds(*r));
    }
    return Box{box.min, box.max};
}

// Measured at the current rotation, unlike GetBoundsBottom, which straightens the rocket first.
glm::vec3 Vesselship::GetBoundsCenter() const {
    const Box b = PodBounds();
    return (b.min + b.max) * 0.5f;
}

glm::vec3 Vesselship::GetBoundsBottom() {
    vx::Transform& t = transform();
    const glm::quat rotation = t.Rotation();
    // The box follows the world axes, so on a tilted rocket the middle of its low face would not
    // be the foot. The rotation is therefore cleared for the measurement and put back before
    // returning.
    t.SetRotation(glm::quat(1, 0, 0, 0));
    const Box b = PodBounds();
    const glm::vec3 centre = (b.min + b.max) * 0.5f;
    const glm::vec3 bottom(centre.x, b.min.y, centre.z);
    if (!m_bottomNode) m_bottomNode = vx::Ref<vx::GameObject>(vx::GameObject::Create("ShipBottom"));
    m_bottomNode->transform().SetParent(nullptr, false);
    m_bottomNode->transform().SetPosition(bottom);
    // The node must be attached before the rotation is restored: it then swings with the ship, and
    // its world position becomes the foot of the tilted rocket. For a box from y 2 to 12, it is
    // set at y 2 while upright.
    m_bottomNode->transform().SetParent(&t, true);
    t.SetRotation(rotation);
    return m_bottomNode->transform().Position();
}

SpaceshipCapsuleHead* Vesselship::CapsuleHead() const {
    return m_capsuleHead.Get();
}
vx::Collider* Vesselship::ShipCollider() const {
    return m_collider.Get();
}
