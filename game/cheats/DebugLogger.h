#pragma once
// The on-screen log of a cheats run: every log line of the game while it is active, the newest
// at the bottom. Only the last lines are kept, so a long run does not grow the text (and the
// cost of drawing it) without end. A line may be logged from another thread (a host reply); it
// waits in a locked inbox until the next frame puts it on screen.

#include <deque>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vx {
class Text;
}

class DebugLogger : public vx::Component {
public:
    static constexpr std::size_t MaxLines = 14;

    vx::Ref<vx::Text> m_text;  // setting

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    const std::deque<std::string>& Lines() const { return m_lines; }

private:
    struct Inbox;
    std::shared_ptr<Inbox> m_inbox;
    std::deque<std::string> m_lines;
    int m_listener = -1;
};
