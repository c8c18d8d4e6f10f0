/*
 * Passes log lines on in two stages: the listener appends them to the inbox under its mutex, and
 * Update swaps them out, trims the history and rebuilds the text only when something new arrived.
 * An m_listener of -1 means not registered.
 */
#include "game/cheats/DebugLogger.h"

#include <mutex>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/ui/Text.h"

struct DebugLogger::Inbox {
    std::mutex mutex;
    std::vector<std::string> lines;
};

void DebugLogger::OnEnable() {
    m_inbox = std::make_shared<Inbox>();
    // The listener owns a share of the inbox and does not capture this, so a late call never
    // touches a destroyed component.
    std::shared_ptr<Inbox> inbox = m_inbox;
    m_listener = vx::Log::AddListener([inbox](vx::LogLevel, const std::string& line) {
        std::lock_guard lock(inbox->mutex);
        inbox->lines.push_back(line);
        if (inbox->lines.size() > MaxLines) inbox->lines.erase(inbox->lines.begin());
    });
}

void DebugLogger::OnDisable() {
    if (m_listener >= 0) vx::Log::RemoveListener(m_listener);
    m_listener = -1;
}

void DebugLogger::Update() {
    if (!m_inbox) return;
    std::vector<std::string> fresh;
    {
        std::lock_guard lock(m_inbox->mutex);
        fresh.swap(m_inbox->lines);
    }
    if (fresh.empty()) return;
    for (std::string& line : fresh) m_lines.push_back(std::move(line));
    while (m_lines.size() > MaxLines) m_lines.pop_front();
    if (vx::Text* text = m_text.Get()) {
        std::string all;
        for (const std::string& l : m_lines) all += l + "\n";
        text->SetText(all);
    }
}
