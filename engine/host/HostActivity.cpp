/*
 * Carries answers from the host to the game through a mutex-guarded queue: Reply and
 * CallGameMethod add entries, and DeliverReplies empties it into the listener. It also holds the
 * one current activity through which the game finds its host.
 */
#include "engine/host/HostActivity.h"

#include "engine/platform/Log.h"

namespace vx {

namespace {
Ref<HostActivity> g_current;
}

void HostActivity::setListener(HostListener* listener) {
    m_listener = Ref<HostListener>(listener);
}

void HostActivity::Reply(std::string message) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back({false, std::move(message)});
}

// Shares the queue with Reply, so method calls and replies keep their relative order.
void HostActivity::CallGameMethod(std::string name) {
    std::lock_guard lock(m_mutex);
    m_queue.push_back({true, std::move(name)});
}

std::size_t HostActivity::QueuedReplies() const {
    std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void HostActivity::DeliverReplies() {
    std::vector<Pending> batch;
    {
        std::lock_guard lock(m_mutex);
        // Taking the whole batch frees the lock before game code runs; a listener that calls Reply
        // would otherwise lock the same mutex twice.
        batch.swap(m_queue);
    }
    for (Pending& p : batch) {
        // Looked up per reply: a listener may go away while an earlier reply is handled.
        HostListener* listener = m_listener.Get();
        if (!listener) {
            Log::Warning("Host reply dropped: no listener is registered: " + p.text);
            continue;
        }
        if (p.isMethod)
            listener->CallMethod(p.text);
        else
            listener->sendToVemra(p.text);
    }
}

void HostActivity::OnDestroy() {
    // A host that has already been replaced must not clear its successor.
    if (g_current.Get() == this) g_current.Reset();
}

HostActivity* HostPlayer::currentActivity() {
    return g_current.Get();
}

void HostPlayer::SetCurrentActivity(HostActivity* activity) {
    g_current = Ref<HostActivity>(activity);
}

}  // namespace vx
