/*
 * Shows how many astronauts were aboard and lets a rewarded video write that number into the
 * system's save. Save starts the video, OnAdSuccess stores the count and swaps the content, and
 * Accept leads on to the game-over screen. The count is not kept in the popup: each step reads
 * AstronautManager::AstronautsInShip again.
 */
#include "game/ui/Popup_LostAstronauts.h"

#include <string>

#include "engine/ui/Text.h"
#include "game/flight/AstronautManager.h"
#include "game/frame/GameSave.h"
#include "game/frame/Constants.h"
#include "game/ui/PopupManager.h"
#include "game/ui/RewardedVideo.h"
#include "game/ui/UI_GameOver.h"
#include "game/ui/UI_Ingame.h"
#include "game/widgets/UiNodes.h"

void Popup_LostAstronauts::Initialize() {
    const std::string amount = std::to_string(AstronautManager::AstronautsInShip);
    for (const auto& text : m_amountTexts)
        if (text) text->SetText(amount);
}

void Popup_LostAstronauts::Open() {
    Initialize();
    Popup::Open();
}

void Popup_LostAstronauts::Save() {
    // The scene that asked may have been left (accept and restart within the reward's wait):
    // the astronauts saved are the ones aboard now, returned to this system's rocket.
    WatchRewardedVideo(this, [seed = Constants::CurrentSeed,
                              saved = AstronautManager::AstronautsInShip] {
        AstronautManager::AddAstronautsAboard(seed, saved);
    });
}

// Leaves the popup open on its saved content; closing is left to Accept.
void Popup_LostAstronauts::OnAdSuccess() {
    // Loads the whole record and changes one field, so the system's other saved values are written
    // back as they were.
    GameSave::SolarSystemData data = GameSave::GetSolarSystemData(Constants::CurrentSeed);
    data.AstronautsInShip = AstronautManager::AstronautsInShip;
    GameSave::SaveSolarSystemData(Constants::CurrentSeed, data);
    SetNodeShown(m_contentDefault, false);
    SetNodeShown(m_contentSaved, true);
}

void Popup_LostAstronauts::OnAdFailed() {
    ShowAdFailedNotice();
}

void Popup_LostAstronauts::Accept() {
    if (PopupManager* manager = m_popupManager.Get()) manager->CloseTopPopup();
    if (UI_Ingame* ui = UI_Ingame::Instance())
        if (UI_GameOver* gameOver = ui->m_uiGameOver.Get()) gameOver->ShowInstant();
}
