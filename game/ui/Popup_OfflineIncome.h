#pragma once
// The income earned while the game was closed, paid when the player collects it; a rewarded
// video doubles it first.

#include "engine/core/GameObject.h"
#include "game/ui/Popup.h"

namespace vx {
class Text;
}

class Popup_OfflineIncome : public Popup {
  public:
    // Scene data.
    vx::Ref<vx::Text> m_incomeText;
    vx::Ref<vx::Text> m_astronautsText;
    vx::Ref<vx::Text> m_solarSystemsText;
    vx::Ref<vx::GameObject> m_doubleButton;
    vx::Ref<vx::GameObject> m_incomeDoubledText;
    vx::Ref<vx::GameObject> m_contentDefault;
    vx::Ref<vx::GameObject> m_contentDoubled;

    bool Opened() const { return m_opened; }
    float Income() const { return m_income; }

    void Initialize(float income, bool doubled);
    void Open() override;
    void Close() override;

    // Button actions.
    void TryDouble();
    void Collect();
    void OnAdSuccess();
    void OnAdFailed();
    // A doubling confirmed after this popup was unloaded: paid to the stored offer, or on top of
    // the offered amount when it was already collected.
    static void DoubleWithoutPopup(float offered);

  private:
    float m_income = 0;
    bool m_opened = false;
    bool m_doubled = false;
    bool m_collected = false;
};
