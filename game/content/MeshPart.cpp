#include "game/content/MeshPart.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

vx::MeshRenderer* AddMeshPart(vx::GameObject* parent, const std::string& name,
                              const vx::MeshPtr& mesh, const vx::MaterialPtr& material,
                              const glm::vec4& color, const glm::vec3& localPosition,
                              const glm::vec3& localEuler, const glm::vec3& localScale) {
    vx::GameObject* go = vx::GameObject::Create(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(localPosition);
    go->transform().SetLocalEulerAngles(localEuler);
    go->transform().SetLocalScale(localScale);
    auto* r = go->AddComponent<vx::MeshRenderer>(mesh, material);
    r->color = color;
    return r;
}
