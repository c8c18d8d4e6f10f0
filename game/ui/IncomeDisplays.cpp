/*
 * Forwards two refresh requests to the coin display and the boost button; each does nothing when
 * its target is absent.
 */
#include "game/ui/IncomeDisplays.h"

#include "engine/core/GameObject.h"
#include "game/ui/ButtonBoostIncome.h"
#include "game/economy/CoinDisplay.h"
#include "game/ui/UI_Generic.h"

void RefreshIncomePerHour() {
    if (UI_Generic* generic = UI_Generic::Instance())
        if (::CoinDisplay* display = generic->CoinDisplay()) display->UpdateIncomePerHour();
}

void StopBoostButtonParticle() {
    if (ButtonBoostIncome* button = vx::GameObject::FindObjectOfType<ButtonBoostIncome>(true))
        button->StopParticle();
}
