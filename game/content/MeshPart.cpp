#include "game/content/MeshPart.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

vx::MeshRenderer* AddMeshPart(vx::GameObject* parent, const std::string& name,
                              const vx::MeshPtr& mesh, const vx::MaterialPtr& material,
                              const glm::vec4& color, const glm::vec3& localPosition,
                              const glm::vec3& localEuler, const glm::vec3& localScale) {
    vx::GameObject* go = vx::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(localPosition);
    // Most parts stand unturned, and a new object is unturned already: the same rotation bit
    // for bit as turning it by three zero angles (only +0: a -0 angle would leave signed zeros).
    if (localEuler.x != 0 || localEuler.y != 0 || localEuler.z != 0 || std::signbit(localEuler.x) ||
        std::signbit(localEuler.y) || std::signbit(localEuler.z))
        go->transform().SetLocalEulerAngles(localEuler);
    go->transform().SetLocalScale(localScale);
    auto* r = go->AddComponent<vx::MeshRenderer>(mesh, material);
    r->color = color;
    return r;
}
