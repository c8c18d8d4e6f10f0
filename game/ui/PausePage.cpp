/*
 * Pauses by setting the time scale to 0 and points the back button at Continue, which undoes both.
 */
#include "game/ui/PausePage.h"

#include "engine/core/Time.h"
#include "game/ui/UI_Generic.h"

void PausePage::Open() {
    vx::Time::SetTimeScale(0);
    // A checked reference, since this handler can outlive the page.
    UI_Generic::OnBackButton = [ref = vx::Ref<PausePage>(this)] {
        if (ref) ref->Continue();
    };
    if (m_content) m_content->SetActive(true);
}

void PausePage::Continue() {
    vx::Time::SetTimeScale(1);
    UI_Generic::SetDefaultBackButton();
    if (m_content) m_content->SetActive(false);
}
