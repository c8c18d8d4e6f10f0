/*
 * Shows the player a message while the save store reports a write problem and hides it otherwise;
 * Start sets the first view, then Update redraws only when the problem changes.
 */
#include "game/frame/SaveNotice.h"

#include "engine/ui/Text.h"

using Problem = vx::PrefStore::WriteProblem;

std::string_view SaveNotice::TextFor(Problem problem) {
    switch (problem) {
        case Problem::ReadOnly: return "存档文件夹无法写入，可写入前进度不会保存";
        case Problem::NoSpace: return "磁盘空间已满，有空间前进度不会保存";
        case Problem::Other: return "存档暂时无法写入，进度会在可写时保存";
        case Problem::MemoryOnly: return "存档无法使用，本次进度不会保存";
        case Problem::None: break;
    }
    return {};
}

void SaveNotice::Start() {
    Show(vx::Prefs().Problem());
}

void SaveNotice::Update() {
    // One look at a flag per frame; the store itself retries and clears it.
    const Problem problem = vx::Prefs().Problem();
    if (problem != m_shown) Show(problem);
}

void SaveNotice::Show(Problem problem) {
    // Recorded even without a text or panel, so Update does not call Show again every frame.
    m_shown = problem;
    if (m_text) m_text->SetText(TextFor(problem));
    if (m_panel) m_panel->SetActive(problem != Problem::None);
}
