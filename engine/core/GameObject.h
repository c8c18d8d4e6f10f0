#pragma once
// A scene object: name, tag, layer, active flag, a Transform and its components. Objects are
// owned by the engine's world; destruction is deferred to the end of the frame and a destroyed
// object reads as none through Ref<T>.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace vx {

class Component;
class World;

// dynamic_cast<T*>, remembering per component class whether it is a T at all and, if it is,
// where its T part lies: most casts of a search (GetComponent, FindObjectsOfType) miss, and a
// miss learnt once is a table look-up instead of a walk through the class's bases. A class's
// layout is fixed, so the distance from its Component part to its T part is the same for every
// object of that class, and a hit learnt once is an addition.
template <class T>
T* ComponentCast(Component* c) {
    constexpr std::ptrdiff_t kNotT = PTRDIFF_MIN;
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsetOfT;
    const auto [entry, added] = offsetOfT.try_emplace(&typeid(*c), kNotT);
    if (added) {
        if (T* t = dynamic_cast<T*>(c))
            entry->second = reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c);
    }
    if (entry->second == kNotT) return nullptr;
    return std::launder(reinterpret_cast<T*>(reinterpret_cast<char*>(c) + entry->second));
}

class GameObject : public Object {
public:
    // Creates an active object in the current world (under parent, keeping local placement 0).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name);
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }
    void SetLayerRecursively(int layer);

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);

    Transform& transform() { return m_transform; }
    const Transform& transform() const { return m_transform; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : m_components)
            if (!c->Life().destroyed)
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Appends this object's live components of type T to out (the walks over many objects
    // collect into one list instead of a list per object).
    template <class T>
    void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : m_components)
            if (!c->Life().destroyed)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : m_transform.Children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() {
        for (Transform* t = &m_transform; t; t = t->Parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return m_components; }

    // Deferred to the end of the frame (or after delaySeconds of scaled time); children go too.
    static void Destroy(GameObject* obj, float delaySeconds = 0);
    static void Destroy(Component* component);
    bool IsDestroyed() const { return m_destroyed; }

    // Keeps this root object alive across scene loads.
    void DontDestroyOnLoad();
    bool SurvivesLoad() const { return m_survivesLoad; }

    // Look-ups over the current world's active objects.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Grows whenever any object gets a new parent, a new name, a new place among its siblings or
    // a new component, and when objects or components are destroyed: a list of an object's parts
    // (or of objects found by path) kept from one frame to the next is still right while this
    // stays the same.
    static std::uint64_t StructureCount() { return s_structureChanges; }
    static void NoteStructureChange() { ++s_structureChanges; }
    // Grows whenever any object is switched on or off in the hierarchy, and whenever any
    // component is enabled or disabled: what was found shown or hidden is still so while this
    // stays the same.
    static std::uint64_t ActivationCount() { return s_activationChanges; }
    static void NoteActivationChange() { ++s_activationChanges; }

    // Engine bookkeeping.
    void OnParentChanged();
    World* GetWorld() const { return m_world; }

private:
    friend class World;
    explicit GameObject(World& world, std::string name);
    void Attach(std::unique_ptr<Component> c);
    void RefreshActivation();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) {
        if (!includeInactive && !ActiveInHierarchy()) return;
        AppendComponents(out);
        for (Transform* child : m_transform.Children())
            child->gameObject().CollectInChildren<T>(out, includeInactive);
    }

    static inline std::uint64_t s_structureChanges = 0;
    static inline std::uint64_t s_activationChanges = 0;
    World* m_world;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = true;
    bool m_destroyed = false;
    bool m_freeing = false;  // in the batch the world is freeing
    bool m_survivesLoad = false;
    Transform m_transform;
    std::vector<std::unique_ptr<Component>> m_components;
};

}  // namespace vx

#include "engine/core/World.h"

namespace vx {
// Asked every frame of thousands of components: defined here, where GameObject is complete, so
// the calls are inlined.
inline Transform& Component::transform() const { return m_gameObject->transform(); }
inline bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_gameObject->ActiveInHierarchy() && !m_life.destroyed;
}
template <class T>
T* Component::GetComponent() const {
    return m_gameObject->GetComponent<T>();
}
template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* go : World::Current().Objects()) {
        if (go->IsDestroyed() || (!includeInactive && !go->ActiveInHierarchy())) continue;
        if (T* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}
template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* go : World::Current().Objects()) {
        if (go->IsDestroyed() || (!includeInactive && !go->ActiveInHierarchy())) continue;
        go->AppendComponents(out);
    }
    return out;
}
}  // namespace vx
