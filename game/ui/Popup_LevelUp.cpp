/*
 * Initialize reads the rank current at the call, so raise the rank first.
 */
#include "game/ui/Popup_LevelUp.h"

#include "engine/ui/Text.h"
#include "game/economy/Ranks.h"

void Popup_LevelUp::Initialize() {
    if (m_titleText) m_titleText->SetText(Ranks::CurrentRank.Name);
}
