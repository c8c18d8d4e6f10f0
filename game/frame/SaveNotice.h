#pragma once
// The on-screen line that says progress is not being saved (a read-only data dir, a full disk),
// shown while that lasts and gone once the save takes writes again. Part of the shared screen,
// so every scene shows it.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PrefStore.h"

namespace vx {
class Text;
}

class SaveNotice : public vx::Component {
  public:
    // Scene data.
    vx::Ref<vx::GameObject> m_panel;  // hidden while saving works
    vx::Ref<vx::Text> m_text;

    // The line for a problem (empty for none).
    static std::string_view TextFor(vx::PrefStore::WriteProblem problem);

    void Start() override;
    void Update() override;

  private:
    void Show(vx::PrefStore::WriteProblem problem);
    vx::PrefStore::WriteProblem m_shown = vx::PrefStore::WriteProblem::None;
};
