/*
 * Fills the capsule list once from the vessel library, arranges it as a grid and runs the panel's
 * opening and closing. Start or the first Show builds the list, whichever comes first; later finds
 * are not added to it. Buttons point at the library's own records, and the selected mark is
 * decided by comparing those pointers with the library's current capsule. A tap on a button comes
 * back through OnCapsuleMounted, which updates the library before the marks are redrawn.
 */
#include "game/ui/UI_CapsuleSelection.h"

#include <algorithm>

#include "engine/animation/AnimationPlayer.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/content/CapsuleCatalogue.h"
#include "game/flight/LaunchTower.h"
#include "game/solarsystem/VesselLibrary.h"
#include "game/solarsystem/PlanetManager.h"
#include "game/ui/ButtonCapsules.h"
#include "game/ui/UI_CapsuleButton.h"
#include "game/ui/UI_Generic.h"
#include "game/ui/UI_Ingame.h"
#include "game/ui/UI_Main.h"
#include "game/widgets/UiNodes.h"

namespace {

UI_Main* MainScreen() {
    UI_Ingame* ui = UI_Ingame::Instance();
    return ui ? ui->m_uiMain.Get() : nullptr;
}

// A copy of a template under the list, placed where the layout puts it.
vx::GameObject* AddEntry(const vx::Prefab& model, vx::RectTransform* parent) {
    if (!model || !parent) return nullptr;
    vx::GameObject* go = vx::Instantiate(model, &parent->transform());
    if (!go) return nullptr;
    go->transform().SetLocalScale(glm::vec3(1));
    go->transform().SetLocalPosition(glm::vec3(0));
    return go;
}

}  // namespace

void UI_CapsuleSelection::Start() {
    // Both Show and the engine can call this, and a second build would double the entries.
    if (m_started) return;
    m_started = true;
    BuildButtons();
}

void UI_CapsuleSelection::BuildButtons() {
    // Stays hidden unless the library turns out to hold an exclusive capsule.
    SetNodeShown(m_exclusiveButton, false);
    VesselLibrary* library = VesselLibrary::Instance();
    BoxItem* exclusive = nullptr;
    // The size is checked first, because a shorter library has no record at that index.
    if (library && int(library->m_capsuleHeads.size()) > CapsuleCatalogue::kExclusiveIndex)
        exclusive = &library->m_capsuleHeads[CapsuleCatalogue::kExclusiveIndex];
    if (library) {
        // Taken by reference because the buttons keep the address of each record. The vector must
        // not be resized while they exist, or those pointers would dangle.
        for (BoxItem& item : library->m_capsuleHeads) {
            // The exclusive capsule has its own place at the head of the list, found or not.
            if (!item.Found || &item == exclusive) continue;
            vx::GameObject* go = AddEntry(m_buttonModel, m_buttonParent.Get());
            UI_CapsuleButton* button = go ? go->GetComponent<UI_CapsuleButton>() : nullptr;
            if (!button) continue;
            button->Initialize(&item);
            go->SetName("capsule-" + std::to_string(item.Index));
            m_buttons.emplace_back(button);
        }
        if (!library->AllCapsulesFound)
            for (int i = 0; i < kLockedPlaces; ++i) AddEntry(m_lockedModel, m_buttonParent.Get());
    }
    UpdateSelection();

    if (exclusive && m_exclusiveButton) {
        UI_CapsuleButton* button = m_exclusiveButton.Get();
        button->Initialize(exclusive);
        button->gameObject().SetName("capsule-" + std::to_string(exclusive->Index));
        button->gameObject().SetActive(true);
        // Grid places follow sibling order, so index 0 puts this button in the first cell,
        // although it is the last one in m_buttons.
        button->transform().SetSiblingIndex(0);
        m_buttons.emplace_back(button);
        // The earlier update ran before this button joined the list, so its mark has to be set
        // now.
        UpdateSelection();
    }
    if (m_capsuleCounterText && library)
        m_capsuleCounterText->SetText(std::to_string(library->CapsulesFoundCount) + "/" +
                                      std::to_string(library->CapsulesCount));
    // Comes last, once all entries exist and the exclusive button has its final sibling index.
    LayOut();
}

std::vector<vx::GameObject*> UI_CapsuleSelection::Entries() const {
    std::vector<vx::GameObject*> out;
    vx::RectTransform* parent = m_buttonParent.Get();
    if (!parent) return out;
    for (vx::Transform* child : parent->transform().Children())
        if (child->gameObject().ActiveSelf() && !child->gameObject().IsDestroyed())
            out.push_back(&child->gameObject());
    return out;
}

// Rows of m_columns from the top of the list, in sibling order; the list is as tall as its rows.
void UI_CapsuleSelection::LayOut() {
    vx::RectTransform* parent = m_buttonParent.Get();
    if (!parent) return;
    const std::vector<vx::GameObject*> entries = Entries();
    // At least one column, since the column count is a divisor below.
    const int columns = std::max(1, m_columns);
    const float step = m_cellSize + m_spacing;
    const float rowWidth = columns * m_cellSize + (columns - 1) * m_spacing;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // With 3 columns, cells of 250 and spacing 34, the step is 284 and a row is 818 wide.
        // Entry 4 falls in row 1, column 1: x is -409 + 125 + 284 = 0, the middle of the list, and
        // y is -34 - 125 - 284 = -443, measured down from its top edge.
        const int row = int(i) / columns, col = int(i) % columns;
        if (auto* rt = entries[i]->GetComponent<vx::RectTransform>()) {
            rt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
            rt->pivot = {0.5f, 0.5f};
            rt->sizeDelta = glm::vec2(m_cellSize);
            rt->SetAnchoredPosition({-rowWidth * 0.5f + m_cellSize * 0.5f + col * step,
                                     -m_spacing - m_cellSize * 0.5f - row * step});
        }
    }
    // Rounds up so that a part-filled row counts: 7 entries in 3 columns give 9 / 3 = 3 rows, and
    // a height of 34 + 3 * 284 = 886.
    const int rows = (int(entries.size()) + columns - 1) / columns;
    parent->sizeDelta.y = m_spacing + rows * step;
}

void UI_CapsuleSelection::UpdateSelection() {
    VesselLibrary* library = VesselLibrary::Instance();
    const BoxItem* current = library ? library->CurrentCapsule : nullptr;
    // The test for a null Capsule keeps a button without a record from matching when there is no
    // current capsule either.
    for (const auto& button : m_buttons)
        if (button) button->SetSelected(button->Capsule && button->Capsule == current);
    if (UI_Main* main = MainScreen())
        if (ButtonCapsules* capsules = main->m_capsulesButton.Get()) capsules->UpdateIcon();
}

void UI_CapsuleSelection::OnCapsuleMounted() {
    // The library goes first because UpdateSelection, at the end, reads its current capsule.
    if (VesselLibrary* library = VesselLibrary::Instance()) library->UpdateCapsule();
    if (LaunchTower* tower = LaunchTower::Instance()) tower->UpdateFlag();
    if (PlanetManager* planets = PlanetManager::Instance()) planets->UpdateFlags();
    if (UI_Main* main = MainScreen())
        if (UI_CapsuleSelection* panel = main->CapsuleSelection()) panel->UpdateSelection();
}

bool UI_CapsuleSelection::Shown() const {
    return NodeShown(m_content);
}

void UI_CapsuleSelection::Show() {
    Start();  // opened before its first frame: the list must exist
    // A closing sequence left running would switch the content off again after this reopening.
    if (m_hiding.IsRunning()) StopSequence(m_hiding);
    SetNodeShown(m_content, true);
    if (m_animator && !m_appearClip.empty()) m_animator->Play(m_appearClip);
    // ScrollList sets m_opened itself, so later openings keep the list where the player left it.
    if (!m_opened) StartSequence(ScrollList());
    // Captures nothing and finds the main screen when the key is pressed, so the stored action
    // holds no pointer to this panel.
    UI_Generic::OnBackButton = [] {
        if (UI_Main* main = MainScreen()) main->HideCapsuleSelection();
    };
}

vx::Sequence UI_CapsuleSelection::ScrollList() {
    m_opened = true;
    // From the bottom of the list to its top (the view counts 0 at the top).
    for (float t = 0; t < 1;) {
        if (m_scrollRect) m_scrollRect->SetVerticalNormalizedPosition(1.0f - t);
        // Progress is a share of the whole glide: a frame of 0.1 seconds adds 0.1 / 0.5 = 0.2,
        // moving the position from 1 to 0.8.
        t += vx::Time::DeltaTime() / kScrollSeconds;
        co_await vx::NextFrame{};
    }
    // The loop ends as soon as t reaches 1, without applying that value, so the exact end position
    // is set here.
    if (m_scrollRect) m_scrollRect->SetVerticalNormalizedPosition(0);
}

void UI_CapsuleSelection::Hide() {
    // A repeated request while closing is ignored, so the clip is not restarted.
    if (m_hiding.IsRunning()) return;
    m_hiding = StartSequence(WaitAndHide());
}

vx::Sequence UI_CapsuleSelection::WaitAndHide() {
    if (m_animator && !m_disappearClip.empty()) {
        m_animator->Play(m_disappearClip);
        while (m_animator && m_animator->IsPlaying()) co_await vx::NextFrame{};
    }
    // The back key keeps this panel's action until the closing clip has ended; with no clip both
    // steps follow at once.
    UI_Generic::SetDefaultBackButton();
    SetNodeShown(m_content, false);
}
