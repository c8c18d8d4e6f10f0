#pragma once
// Template objects ("…Model" settings): a factory that builds a fresh object tree, and the
// named resources that are instantiated on demand.

#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <string_view>

namespace vx {

class GameObject;
class Transform;

// Builds one copy of the template under parent (which may be null) and returns its root.
using Prefab = std::function<GameObject*(Transform* parent)>;

// Builds a copy with its creation steps held until the whole tree exists and is placed.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                        Transform* parent = nullptr);

class Resources {
public:
    static void Register(std::string name, Prefab prefab);
    static bool Has(std::string_view name);
    // A copy of the named resource, or null with a logged error when there is none.
    static GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    static void Clear();
};

}  // namespace vx
