/*
 * Lets the player edit the name proposed for a solar system, then selects that system. Initialize
 * puts the proposal in the field and remembers it as the fallback. The end of an edit runs
 * OnInputDeselected, which writes the text to the current star, and Claim repeats that step before
 * it selects, so the selection sees the final name.
 */
#include "game/ui/Popup_SolarSystemFound.h"

#include <unicode/unistr.h>

#include "game/localization/UpperCase.h"

#include "engine/ui/InputField.h"
#include "game/galaxy/GalaxySolarSystemManager.h"
#include "game/galaxy/GalaxySolarSystemStar.h"
#include "game/services/AchievementManager.h"
#include "game/ui/UI_Generic.h"

namespace {
}  // namespace

bool Popup_SolarSystemFound::IsBlank(const std::string& name) {
    // ICU's trim strips Unicode white space, so a name of full-width ideographic spaces is blank
    // too.
    return icu::UnicodeString::fromUTF8(name).trim().isEmpty();
}

void Popup_SolarSystemFound::Start() {
    Popup::Start();
    if (vx::InputField* field = m_nameInputField.Get()) {
        field->maxLength = kMaxNameLength;
        // The handler captures this, so its subscription is a member and goes when the popup does.
        m_endEditSub = vx::Subscription(field->OnEndEdit, [this](const std::string&) {
            OnInputDeselected();
        });
    }
}

void Popup_SolarSystemFound::Initialize(const GameSave::SolarSystemData& data) {
    vx::InputField* field = m_nameInputField.Get();
    if (!field) {
        // Without a field the proposal itself is the name that Claim uses.
        m_origName = data.Name;
        return;
    }
    field->maxLength = kMaxNameLength;
    field->SetText(data.Name);
    // Read back from the field, so the fallback matches what the field holds after SetText, should
    // it have altered the name.
    m_origName = field->GetText();
    field->Focus();
}

void Popup_SolarSystemFound::Open() {
    Popup::Open();
    // Nothing leaves this popup but the claim.
    UI_Generic::OnBackButton = nullptr;
}

void Popup_SolarSystemFound::OnInputDeselected() {
    vx::InputField* field = m_nameInputField.Get();
    if (!field) return;
    if (IsBlank(field->GetText())) field->SetText(m_origName);
    if (GalaxySolarSystemStar* star = GalaxySolarSystemManager::CurrentSolarSystem.Get())
        star->SolarSystem.Name = field->GetText();
}

void Popup_SolarSystemFound::Claim() {
    // The field may still be focused (Return not pressed): its text counts as it stands.
    OnInputDeselected();
    const std::string name = m_nameInputField ? m_nameInputField->GetText() : m_origName;
    // Both sides are upper-cased, so "Heart of Gold" matches in any mix of case.
    if (ToUpperCase(name) == ToUpperCase("HEART OF GOLD")) AchievementManager::ReportAchievementGold();
    GalaxySolarSystemManager* manager = GalaxySolarSystemManager::Instance();
    if (manager && GalaxySolarSystemManager::CurrentSolarSystem)
        manager->SelectSolarSystem(GalaxySolarSystemManager::CurrentSolarSystem.Get());
}
