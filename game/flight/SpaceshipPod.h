#pragma once
// One pod of the rocket: its renderers, the thrust flames mounted under it, the objects shown
// and hidden with it, and how it falls off the rocket when fired.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class VisualFX;
namespace vx {
class MeshRenderer;
}

class SpaceshipPod : public vx::Component {
public:
    // Settings: the renderers under which a big or a small flame is mounted, and the objects
    // shown and hidden with the pod.
    std::vector<vx::Ref<vx::MeshRenderer>> m_podsWithBigFX;
    std::vector<vx::Ref<vx::MeshRenderer>> m_podsWithSmallFX;
    std::vector<vx::Ref<vx::GameObject>> m_hideables;

    // Runtime: every active renderer of the pod, found at creation.
    std::vector<vx::Ref<vx::MeshRenderer>> MeshRenderers;

    void Awake() override;
    virtual void SetVisible(bool visible);
    // Thrust flames on (true) or off.
    void SetActive(bool active);
    // Drops the pod: every renderer's object flies off on its own body.
    void Detach();
    void InstantiateThrustParticle();

    const std::vector<vx::Ref<VisualFX>>& ThrustFX() const { return m_thrustFX; }
    bool IsVisible() const { return m_visible; }

protected:
    std::vector<vx::Ref<VisualFX>> m_thrustFX;
    bool m_visible = true;
};
