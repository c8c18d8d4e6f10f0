#pragma once
// A visitor that circles the landing planet and holds a new rocket capsule.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioClipData.h"

class CapsuleSatellite : public vx::Component {
public:
    // Tapped outside a flight while interactable: the shared screen opens the capsule offer.
    static inline vx::Event<> OnSatelliteTapped;

    // Scene data.
    vx::Ref<vx::GameObject> m_content;
    AudioClipData m_beepAudio;

    bool m_enabled = true;

    void Initialize(vx::Transform* t);
    void SetInteractable(bool interactable) { m_enabled = interactable; }
    void Hide();
    bool IsOut() const { return m_initialized; }
    void OnTapped();

    void Awake() override;
    void Update() override;

private:
    float m_beepTimer = 0;
    vx::Ref<vx::GameObject> m_rotateAroundTransform;
    glm::vec3 m_rotateAxis{0, 1, 0};
    bool m_initialized = false;
};
