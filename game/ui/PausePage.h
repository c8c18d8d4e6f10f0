#pragma once
// Freezes the game during a flight until the player continues.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class PausePage : public vx::Component {
public:
    vx::Ref<vx::GameObject> m_content;

    void Open();
    void Continue();
};
