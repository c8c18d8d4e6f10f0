#pragma once
// In the first scene: fills the translation table once per run and keeps its object alive, so the
// table is ready before any later scene's labels translate themselves.

#include "engine/core/Component.h"

class LanguageInit : public vx::Component {
public:
    void Start() override;
};
