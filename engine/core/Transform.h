#pragma once
// Placement of a GameObject: local position / rotation / scale relative to its parent, and the
// world placement derived from the chain of parents. Axes: +X right, +Y up, +Z forward.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vx {

class GameObject;

enum class Space { World, Self };

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }

    glm::vec3 LocalPosition() const { return m_localPosition; }
    glm::quat LocalRotation() const { return m_localRotation; }
    glm::vec3 LocalScale() const { return m_localScale; }
    void SetLocalPosition(const glm::vec3& p);
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);
    // Euler angles in degrees, applied Z, then X, then Y.
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // Read often: a root's placement is its local one, and a kept one is returned as it is.
    glm::vec3 Position() const {
        if (!m_parent) return m_localPosition;
        return m_dirty ? MakeWorldPosition() : glm::vec3(m_world[3]);
    }
    glm::quat Rotation() const { return m_rotationDirty ? MakeWorldRotation() : m_worldRotation; }
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& p);
    void SetRotation(const glm::quat& q);
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    void SetUp(const glm::vec3& up);
    void SetForward(const glm::vec3& forward);

    const glm::mat4& LocalToWorldMatrix() const;
    const glm::mat4& WorldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return Rotation() * d; }
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const {
        return glm::inverse(Rotation()) * d;
    }

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    Transform* Parent() const { return m_parent; }
    // worldPositionStays keeps the world placement; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& Children() const { return m_children; }
    std::size_t ChildCount() const { return m_children.size(); }
    Transform* GetChild(std::size_t i) const { return i < m_children.size() ? m_children[i] : nullptr; }
    // A descendant by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    Transform* Root();
    bool IsChildOf(const Transform* other) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Grows with every change of any Transform's local values or parent, so a system that mirrors
    // placements (the physics) can tell that nothing moved since it last looked.
    static std::uint64_t ChangeCount() { return s_changes; }
    // Whether this Transform's world placement may differ from what it was when ChangeCount()
    // read `changeCount`: it or one of its parents had its local values or parent set since.
    bool MovedSince(std::uint64_t changeCount) const {
        for (const Transform* t = this; t; t = t->m_parent)
            if (t->m_poseStamp > changeCount) return true;
        return false;
    }
    // Whether this Transform's own local values or parent were set since ChangeCount() read
    // `changeCount` (its parents not looked at).
    bool LocalChangedSince(std::uint64_t changeCount) const { return m_poseStamp > changeCount; }

    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

private:
    // Marks this subtree's world matrix (and with `rotation` its world rotation) out of date. A
    // transform whose cache is out of date has its whole subtree out of date, so a walk stops
    // there; and it goes down only where a child may have made its cache since the last walk.
    void MarkDirty(bool rotation);
    void MarkChildrenDirty(bool rotation);
    glm::vec3 MakeWorldPosition() const;
    glm::quat MakeWorldRotation() const;
    void DetachFromParent();

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0};
    glm::quat m_localRotation{1, 0, 0, 0};
    glm::vec3 m_localScale{1};
    // Caches of the chain of parents; the world rotation has its own flag so that moving an
    // object does not make its subtree recompute rotations.
    mutable glm::mat4 m_local{1};  // translate · rotate · scale of the local values
    mutable glm::mat4 m_world{1};
    mutable glm::mat4 m_worldInverse{1};
    mutable glm::quat m_worldRotation{1, 0, 0, 0};
    mutable bool m_localDirty = true;
    mutable bool m_dirty = true;
    mutable bool m_inverseDirty = true;
    mutable bool m_rotationDirty = true;
    // Set when a child makes its world matrix / rotation: until then every child's is out of
    // date, so marking this subtree need not visit them.
    mutable bool m_childMadeMatrix = false;
    mutable bool m_childMadeRotation = false;
    std::uint64_t m_poseStamp = s_changes;  // ChangeCount() after its last own change
    static inline std::uint64_t s_changes = 0;
};

}  // namespace vx
