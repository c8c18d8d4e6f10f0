#pragma once
// The marker in the world at the height of the best flight, kept under or over the rocket.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class HighscoreLine : public vx::Component {
  public:
    // Scene data: the visible line.
    vx::Ref<vx::GameObject> m_content;

    void SetHeight(float height);

    void Start() override;
    void Update() override;
};
