/*
 * Keeps an object's place in the active hierarchy, its component list and the global change
 * counters in step. Changes to the active flag or the parent both end in RefreshActivation, which
 * works out the effective state, tells the world and goes down the tree. Destruction is handed to
 * the world, and the look-ups scan the current world's list.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace vx {

GameObject::GameObject(World& world, std::string name)
    : m_world(&world), m_name(std::move(name)), m_transform(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}

void GameObject::SetLayerRecursively(int layer) {
    m_layer = layer;
    for (Transform* c : m_transform.Children()) c->gameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    // This flag is only the object's own wish: switched on under an inactive parent, it stays
    // inactive in the hierarchy.
    if (m_activeSelf == active) return;
    m_activeSelf = active;
    RefreshActivation();
}

void GameObject::RefreshActivation() {
    Transform* p = m_transform.Parent();
    const bool now = m_activeSelf && (!p || p->gameObject().m_activeInHierarchy);
    // Stops here when nothing changed, so a child that is itself switched off keeps its whole
    // branch from being visited.
    if (now == m_activeInHierarchy) return;
    // Stored before the callbacks and the recursion, because each child reads its parent's
    // effective state to work out its own.
    m_activeInHierarchy = now;
    NoteActivationChange();
    m_world->OnHierarchyActivation(*this, now);
    // Copy: callbacks may re-parent children.
    std::vector<Transform*> children = m_transform.Children();
    for (Transform* c : children) c->gameObject().RefreshActivation();
}

void GameObject::SetName(std::string name) {
    if (name == m_name) return;
    m_name = std::move(name);
    ++s_structureChanges;
}

void GameObject::OnParentChanged() {
    ++s_structureChanges;
    // The new parent may differ in state: an active object moved under an inactive one is switched
    // off here.
    RefreshActivation();
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer must be in place before the world hears of the component, since component
    // code reaches its object and world through it.
    raw->m_gameObject = this;
    ++s_structureChanges;
    // Room for three at the first part: most objects get one to three, and a list that grows
    // is moved (a malloc, a copy and a free) at its second and third part.
    if (m_components.capacity() == 0) m_components.reserve(3);
    // The list takes ownership and leaves c empty, which is why raw was taken first. Listing it
    // before OnComponentAdded lets code run from there find it with GetComponent.
    m_components.push_back(std::move(c));
    m_world->OnComponentAdded(raw);
}

void GameObject::Destroy(GameObject* obj, float delaySeconds) {
    // Uses the object's own world, which need not be the current one; null is ignored.
    if (obj) obj->m_world->RequestDestroy(obj, delaySeconds);
}

void GameObject::Destroy(Component* component) {
    if (component) component->gameObject().m_world->RequestDestroy(component);
}

void GameObject::DontDestroyOnLoad() {
    // Only whole trees survive: the root carries the mark.
    m_transform.Root()->gameObject().m_survivesLoad = true;
}

// With several active objects of the same name, the first in the world's list wins; inactive ones
// are not found.
GameObject* GameObject::Find(std::string_view name) {
    for (GameObject* go : World::Current().Objects())
        if (!go->m_destroyed && go->m_activeInHierarchy && go->m_name == name) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (GameObject* go : World::Current().Objects())
        if (!go->m_destroyed && go->m_activeInHierarchy && go->m_tag == tag) return go;
    return nullptr;
}

// Matches come in the world's list order, and the result is empty when there are none.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    for (GameObject* go : World::Current().Objects())
        if (!go->m_destroyed && go->m_activeInHierarchy && go->m_tag == tag) out.push_back(go);
    return out;
}

}  // namespace vx
