/*
 * Runs a factory inside a BuildScope, so the new tree's creation steps wait until the root is
 * finished, and keeps one table of named factories that Resources looks up and runs the same way.
 */
#include "engine/core/Prefab.h"

#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace vx {

namespace {
// Built on first use, so registering during another file's static initialisation works.
std::map<std::string, Prefab, std::less<>>& Registry() {
    static std::map<std::string, Prefab, std::less<>> registry;
    return registry;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
    if (!prefab) return nullptr;
    BuildScope build;
    return prefab(parent);
}

GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent) {
    if (!prefab) return nullptr;
    BuildScope build;
    GameObject* root = prefab(parent);
    if (root) {
        // World-space values: a parent's placement is not added to them.
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    }
    return root;
}

// Registering a name again replaces its factory.
void Resources::Register(std::string name, Prefab prefab) { Registry()[std::move(name)] = std::move(prefab); }

bool Resources::Has(std::string_view name) { return Registry().find(name) != Registry().end(); }

GameObject* Resources::Instantiate(std::string_view name, Transform* parent) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Log::Error("Couldn't find resource " + std::string(name));
        return nullptr;
    }
    // Qualified because the member of the same name hides the free function here.
    return vx::Instantiate(it->second, parent);
}

void Resources::Clear() { Registry().clear(); }

}  // namespace vx
