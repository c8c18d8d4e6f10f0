#include "game/flight/DroppedPiece.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace {

// The camera's view matrix, shared by all the pieces: it depends only on the camera's world
// position and rotation, so it is built again only when they differ (bit for bit) from the
// ones it was built for, that is once a frame in flight instead of once per piece. While no
// placement at all has changed since it was last checked (the pieces are asked one after
// another) even the camera's pose is not looked at again.
struct ViewCache {
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
    glm::mat4 view{1};
    bool valid = false;
    vx::Ref<vx::Camera> checkedFor;   // the camera whose pose was last compared
    std::uint64_t checkedAt = 0;      // Transform::ChangeCount() then
};

const glm::mat4& ViewOf(vx::Camera& camera) {
    static ViewCache cache;
    if (cache.valid && cache.checkedAt == vx::Transform::ChangeCount() &&
        cache.checkedFor.Get() == &camera)
        return cache.view;
    const vx::Transform& t = camera.transform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    if (!cache.valid || std::memcmp(&position, &cache.position, sizeof position) != 0 ||
        std::memcmp(&rotation, &cache.rotation, sizeof rotation) != 0) {
        cache.view = camera.WorldToCameraMatrix();
        cache.position = position;
        cache.rotation = rotation;
        cache.valid = true;
    }
    if (cache.checkedFor.Get() != &camera) cache.checkedFor = &camera;
    cache.checkedAt = vx::Transform::ChangeCount();
    return cache.view;
}

// The main camera, looked for once a frame: every piece asks for it in the same step, and the
// search walks every camera. Looked for again when the one found is gone or no longer shown.
vx::Camera* MainCamera() {
    static long long frame = -1;
    static vx::Ref<vx::Camera> found;
    vx::Camera* camera = found.Get();
    if (frame != vx::Time::FrameCount() || !camera || !camera->IsActiveAndEnabled()) {
        camera = vx::Camera::Main();
        found = camera;
        frame = vx::Time::FrameCount();
    }
    return camera;
}

}  // namespace

struct DroppedPiece::Group {
    // In the order they were made; a piece's place is emptied as it leaves (hidden or gone), so
    // the pieces here are the shown ones.
    std::vector<DroppedPiece*> pieces;
};

void DroppedPiece::Together(const std::vector<DroppedPiece*>& pieces) {
    auto group = std::make_shared<Group>();
    for (DroppedPiece* p : pieces)
        if (p && !p->m_group && p->IsActiveAndEnabled()) group->pieces.push_back(p);
    if (group->pieces.size() < 2) return;
    for (std::size_t i = 0; i < group->pieces.size(); ++i) {
        group->pieces[i]->m_group = group;
        if (i > 0) group->pieces[i]->LeaveUpdate();
    }
}

void DroppedPiece::Update() {
    vx::Camera* camera = MainCamera();
    if (!camera) return;
    // Hiding a piece moves neither the camera nor a placement, so one view serves the group.
    const glm::mat4& view = ViewOf(*camera);
    if (!m_group) {
        CheckView(view);
        return;
    }
    const std::shared_ptr<Group> group = m_group;  // this piece may leave it on the way
    for (DroppedPiece* p : group->pieces)
        if (p) p->CheckView(view);
}

void DroppedPiece::CheckView(const glm::mat4& view) {
    // The depth along the camera's view, as Camera::WorldToViewportPoint gives it.
    const float depth = (view * glm::vec4(transform().Position(), 1)).z;
    if (depth < kMinCameraDistance) gameObject().SetActive(false);
}

DroppedPiece::~DroppedPiece() {
    if (!m_group) return;
    DroppedPiece* const self = this;
    std::replace(m_group->pieces.begin(), m_group->pieces.end(), self, static_cast<DroppedPiece*>(nullptr));
}

void DroppedPiece::OnEnable() {
    if (!m_group) RejoinUpdate();
}

void DroppedPiece::OnDisable() {
    if (!m_group) return;
    const std::shared_ptr<Group> group = std::move(m_group);
    DroppedPiece* first = nullptr;
    for (DroppedPiece*& p : group->pieces) {
        if (p == this) p = nullptr;
        if (!first) first = p;
    }
    // Where the piece that checked goes, the first one left checks from the next frame on (this
    // frame's checks go on through the group).
    if (first && !first->gameObject().IsDestroyed()) first->RejoinUpdate();
}
