#pragma once
// A visitor that circles the landing planet after some landings and offers a timed income bonus
// when tapped.

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioClipData.h"

class VisualFX;

class Voyager : public vx::Component {
public:
    // Out this flight (the capsule satellite may come only when it is not).
    static inline bool Initialized = false;
    // Tapped outside a flight: the shared screen opens the voyager's message.
    static inline vx::Event<> OnVoyagerTapped;

    // Scene data.
    vx::Ref<vx::GameObject> m_content;
    AudioClipData m_beepAudio;
    vx::Ref<VisualFX> m_blinkFX;

    void Initialize(vx::Transform* t);
    void OnIncomeEnabled();
    // Bound to the visitor's tap target.
    void OnTapped();

    void Awake() override;
    void Update() override;

private:
    float m_beepTimer = 0;
    vx::Ref<vx::GameObject> m_rotateAroundTransform;
    glm::vec3 m_rotateAxis{0, 1, 0};
};
