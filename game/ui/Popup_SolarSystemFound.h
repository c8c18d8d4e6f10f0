#pragma once
// The galaxy ship has founded a solar system: the player may rename it in a one-line field (the
// proposed name is there, focused) and claims it, which takes the game there.

#include <string>

#include "engine/core/GameObject.h"
#include "game/frame/GameSave.h"
#include "game/ui/Popup.h"

namespace vx {
class InputField;
}

class Popup_SolarSystemFound : public Popup {
  public:
    // A name is at most this many user-perceived characters.
    static constexpr int kMaxNameLength = 24;

    // Scene data.
    vx::Ref<vx::InputField> m_nameInputField;

    const std::string& ProposedName() const { return m_origName; }

    void Initialize(const GameSave::SolarSystemData& data);
    void Open() override;
    // The field lost focus: an empty (or blank) field gets the proposal back; the text becomes
    // the current solar system's name.
    void OnInputDeselected();
    void Claim();

    void Start() override;

    // A name of nothing but spaces counts as empty.
    static bool IsBlank(const std::string& name);

  private:
    std::string m_origName;
    vx::Subscription m_endEditSub;
};
