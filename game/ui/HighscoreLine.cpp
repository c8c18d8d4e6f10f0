/*
 * Sets the marker's height once from the stored best altitude, then moves it sideways with the
 * ship each frame.
 */
#include "game/ui/HighscoreLine.h"

#include "game/flight/GameCugtas.h"
#include "game/flight/OperateManager.h"
#include "game/flight/SpaceshipMaster.h"
#include "game/flight/Vesselship.h"

void HighscoreLine::Start() {
    const float height = GameCugtas::HighscoreAltitude();
    // The store holds -1 until a best flight has been recorded.
    if (height <= 0 && m_content) m_content->SetActive(false);
    // The height is set even when the content was hidden.
    SetHeight(height);
}

void HighscoreLine::SetHeight(float height) {
    glm::vec3 p = transform().Position();
    p.y = height;
    transform().SetPosition(p);
}

void HighscoreLine::Update() {
    SpaceshipMaster* sm = OperateManager::SpaceshipMaster.Get();
    Vesselship* ship = sm ? sm->Spaceship() : nullptr;
    if (!ship) return;
    glm::vec3 p = transform().Position();
    // Only x follows the ship; y keeps the record's height and z the scene's depth.
    p.x = ship->Position().x;
    transform().SetPosition(p);
}
