#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/GameObject.h"

namespace vx {

glm::quat Transform::Euler(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    // Z first, then X, then Y: q = qy * qx * qz.
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEuler(const glm::quat& qIn) {
    // Inverse of Euler(): R = Ry * Rx * Rz.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0) deg[i] += 360.0f;
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

void Transform::MarkDirty(bool rotation) {
    ++s_changes;
    const bool matrixWasClean = !m_dirty;
    const bool rotationWasClean = rotation && !m_rotationDirty;
    if (!matrixWasClean && !rotationWasClean) return;
    m_dirty = true;
    if (rotation) m_rotationDirty = true;
    if (m_childMadeMatrix || (rotation && m_childMadeRotation)) MarkChildrenDirty(rotation);
}

// Kept out of line so that MarkDirty, mostly called where nothing below needs a visit, stays a
// small leaf.
[[gnu::noinline]] void Transform::MarkChildrenDirty(bool rotation) {
    m_childMadeMatrix = false;
    if (rotation) m_childMadeRotation = false;
    for (Transform* c : m_children) c->MarkDirty(rotation);
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    m_localPosition = p;
    m_localDirty = true;
    MarkDirty(false);
    m_poseStamp = s_changes;
}
void Transform::SetLocalRotation(const glm::quat& q) {
    m_localRotation = glm::normalize(q);
    m_localDirty = true;
    MarkDirty(true);
    if (!m_parent) {
        // A root's world rotation is its local one: kept at once (the physics reads it back).
        m_worldRotation = m_localRotation;
        m_rotationDirty = false;
    }
    m_poseStamp = s_changes;
}
void Transform::SetLocalScale(const glm::vec3& s) {
    m_localScale = s;
    m_localDirty = true;
    MarkDirty(false);
    m_poseStamp = s_changes;
}
glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(m_localRotation); }
void Transform::SetLocalEulerAngles(const glm::vec3& d) { SetLocalRotation(Euler(d)); }

namespace {

// translate · rotate · scale, built from the entries that product can make: the rotation's
// columns scaled, the position last. Every other term of multiplying the three matrices out is
// an exact zero, so each entry has the value the full product gives it.
glm::mat4 LocalMatrix(const glm::vec3& position, const glm::quat& rotation,
                      const glm::vec3& scale) {
    const glm::mat3 r = glm::mat3_cast(rotation);
    return glm::mat4(glm::vec4(r[0] * scale.x, 0), glm::vec4(r[1] * scale.y, 0),
                     glm::vec4(r[2] * scale.z, 0), glm::vec4(position, 1));
}

// parent · local for two placements (bottom rows 0 0 0 1): the terms of the bottom rows are
// exact zeros and ones, left out; the others are summed in the order of the full product. With
// SSE a column is made in one go, lane by lane with the same products and sums, and its bottom
// entry set afterwards.
void Compose(glm::mat4& out, const glm::mat4& parent, const glm::mat4& local) {
#if defined(__SSE2__)
    const float* p = &parent[0][0];
    const float* l = &local[0][0];
    float* o = &out[0][0];
    const __m128 p0 = _mm_loadu_ps(p), p1 = _mm_loadu_ps(p + 4), p2 = _mm_loadu_ps(p + 8);
    const __m128 p3 = _mm_loadu_ps(p + 12);
    const __m128 upperRows = _mm_castsi128_ps(_mm_set_epi32(0, -1, -1, -1));
    for (int i = 0; i < 4; ++i) {
        __m128 c = _mm_add_ps(_mm_add_ps(_mm_mul_ps(p0, _mm_set1_ps(l[4 * i])),
                                         _mm_mul_ps(p1, _mm_set1_ps(l[4 * i + 1]))),
                              _mm_mul_ps(p2, _mm_set1_ps(l[4 * i + 2])));
        if (i == 3) c = _mm_add_ps(c, p3);
        c = _mm_and_ps(c, upperRows);
        if (i == 3) c = _mm_or_ps(c, _mm_set_ps(1, 0, 0, 0));
        _mm_storeu_ps(o + 4 * i, c);
    }
#else
    const glm::vec3 p0(parent[0]), p1(parent[1]), p2(parent[2]), p3(parent[3]);
    for (int i = 0; i < 3; ++i)
        out[i] = glm::vec4(p0 * local[i][0] + p1 * local[i][1] + p2 * local[i][2], 0);
    out[3] = glm::vec4(p0 * local[3][0] + p1 * local[3][1] + p2 * local[3][2] + p3, 1);
#endif
}

}  // namespace

const glm::mat4& Transform::LocalToWorldMatrix() const {
    if (m_dirty) {
        // A part whose parent moved keeps its own matrix: only the product is made again.
        if (m_localDirty) {
            m_local = LocalMatrix(m_localPosition, m_localRotation, m_localScale);
            m_localDirty = false;
        }
        if (m_parent) {
            Compose(m_world, m_parent->LocalToWorldMatrix(), m_local);
            m_parent->m_childMadeMatrix = true;
        } else {
            m_world = m_local;
        }
        m_dirty = false;
        m_inverseDirty = true;
    }
    return m_world;
}

const glm::mat4& Transform::WorldToLocalMatrix() const {
    const glm::mat4& world = LocalToWorldMatrix();
    if (m_inverseDirty) {
        m_worldInverse = glm::inverse(world);
        m_inverseDirty = false;
    }
    return m_worldInverse;
}

glm::vec3 Transform::MakeWorldPosition() const { return glm::vec3(LocalToWorldMatrix()[3]); }
glm::quat Transform::MakeWorldRotation() const {
    if (m_parent) {
        m_worldRotation = m_parent->Rotation() * m_localRotation;
        m_parent->m_childMadeRotation = true;
    } else {
        m_worldRotation = m_localRotation;
    }
    m_rotationDirty = false;
    return m_worldRotation;
}
glm::vec3 Transform::LossyScale() const {
    return m_parent ? m_parent->LossyScale() * m_localScale : m_localScale;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(m_parent ? glm::vec3(m_parent->WorldToLocalMatrix() * glm::vec4(p, 1)) : p);
}
void Transform::SetRotation(const glm::quat& q) {
    if (!m_parent) {
        SetLocalRotation(q);
        return;
    }
    const Transform& parent = *m_parent;
    const glm::quat parentRotation = parent.Rotation();
    SetLocalRotation(glm::inverse(parentRotation) * q);
    // Most callers read the world rotation straight back (the physics does after every write):
    // it is made now, from the parent's rotation in hand, as a later read would make it.
    m_worldRotation = parentRotation * m_localRotation;
    parent.m_childMadeRotation = true;
    m_rotationDirty = false;
}
glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::SetEulerAngles(const glm::vec3& d) { SetRotation(Euler(d)); }

void Transform::SetUp(const glm::vec3& up) {
    glm::vec3 from = Up();
    glm::vec3 to = glm::normalize(up);
    float d = glm::dot(from, to);
    if (d > 0.99999f) return;
    glm::quat delta;
    if (d < -0.99999f) {
        glm::vec3 axis = glm::cross(glm::vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-4f) axis = glm::cross(glm::vec3(0, 0, 1), from);
        delta = glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    } else {
        delta = glm::rotation(from, to);
    }
    SetRotation(delta * Rotation());
}

void Transform::SetForward(const glm::vec3& forward) {
    LookAt(Position() + forward);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(LocalToWorldMatrix() * glm::vec4(p, 1));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(p, 1));
}

void Transform::Translate(const glm::vec3& delta, Space space) {
    if (space == Space::Self)
        SetPosition(Position() + Rotation() * delta);
    else
        SetPosition(Position() + delta);
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat r = Euler(eulerDegrees);
    if (space == Space::Self)
        SetLocalRotation(m_localRotation * r);
    else
        SetRotation(r * Rotation());
}

void Transform::RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    glm::quat r = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + r * (Position() - point));
    SetRotation(r * Rotation());
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) {
    glm::vec3 f = target - Position();
    if (glm::length(f) < 1e-6f) return;
    f = glm::normalize(f);
    glm::vec3 up = worldUp;
    if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) up = glm::vec3(0, 0, 1);
    // Left-handed basis: right = up × forward.
    glm::vec3 r = glm::normalize(glm::cross(up, f));
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    SetRotation(glm::quat_cast(m));
}

void Transform::DetachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == m_parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    // The world placement to keep, read before the link changes (only when it is kept).
    glm::vec3 wp(0), ws(1);
    glm::quat wr(1, 0, 0, 0);
    if (worldPositionStays) wp = Position(), wr = Rotation(), ws = LossyScale();
    DetachFromParent();
    m_parent = parent;
    if (parent) {
        // Room for a few children at once: most parents have one to three, and an allocation
        // of one pointer takes as much memory as one of three.
        if (parent->m_children.capacity() == 0) parent->m_children.reserve(3);
        parent->m_children.push_back(this);
    }
    if (worldPositionStays) {
        glm::vec3 ps = parent ? parent->LossyScale() : glm::vec3(1);
        for (int i = 0; i < 3; ++i) ps[i] = std::abs(ps[i]) < 1e-12f ? 1.0f : ps[i];
        m_localScale = ws / ps;
        m_localRotation = parent ? glm::normalize(glm::inverse(parent->Rotation()) * wr) : wr;
        m_localDirty = true;
        MarkDirty(true);
        SetPosition(wp);
    } else {
        MarkDirty(true);
    }
    m_poseStamp = s_changes;
    m_owner->OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->m_children)
            if (c->m_owner->Name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return t;
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == other) return true;
    return false;
}

int Transform::SiblingIndex() const {
    if (!m_parent) return 0;
    auto& s = m_parent->m_children;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!m_parent) return;
    auto& s = m_parent->m_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
    GameObject::NoteStructureChange();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

}  // namespace vx
