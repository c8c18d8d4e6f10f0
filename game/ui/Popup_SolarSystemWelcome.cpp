/*
 * Fills the welcome texts from one system's data and shows the HUD once the player accepts.
 */
#include "game/ui/Popup_SolarSystemWelcome.h"

#include "game/localization/UpperCase.h"

#include "engine/ui/Text.h"
#include "game/economy/Inventions.h"
#include "game/ui/UI_HUD.h"

void Popup_SolarSystemWelcome::Initialize(const GameSave::SolarSystemData& data) {
    if (m_nameText) m_nameText->SetText(data.Name);
    if (m_yearText) m_yearText->SetText(std::to_string(data.FoundingYear) + "年 ");
    if (m_inventionText) {
        // Only a view of the name: it is used up within this block and not kept.
        const std::string_view inv = Inventions::Get(data.DiscoveredSeqIndex);
        m_inventionText->SetText(ToUpperCase(inv) + " 发明!");
    }
}

void Popup_SolarSystemWelcome::Accept() {
    // Looked up at the press; a scene without a HUD makes this do nothing.
    if (UI_HUD* hud = vx::GameObject::FindObjectOfType<UI_HUD>()) hud->Show();
}
