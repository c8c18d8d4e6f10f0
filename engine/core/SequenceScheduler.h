#pragma once
// Runs the timed sequences of a world: resumes each when its wait is over, in start order.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace vx {

class Component;

class SequenceScheduler {
public:
    ~SequenceScheduler();
    // Runs the body up to its first wait; returns an empty handle if it ended at once.
    SequenceHandle Start(Component* owner, Sequence sequence);
    bool IsRunning(std::uint64_t id) const;
    void Stop(std::uint64_t id);
    void StopAllOf(const Component* owner);
    // The sequence phase of a frame (every wait but end-of-frame).
    void ResumeFrame();
    // After the render.
    void ResumeEndOfFrame();
    void Clear();
    std::size_t Count() const;

private:
    struct Entry {
        std::uint64_t id;
        Sequence::Handle handle;
        const Component* owner;
        Ref<Component> ownerRef;
        bool stopped = false;
        long long waitFrame = 0;  // frame in which the current wait began
    };
    void MarkStopped(Entry& e) {
        e.stopped = true;
        m_anyStopped = true;
    }
    bool Ready(const Entry& e, bool endOfFrame) const;
    void Resume(std::size_t index);
    // Frees the stopped entries' frames, but not while a body runs: it may be one of them. Asked
    // after every resume and every stop, mostly with nothing stopped.
    void Compact() {
        if (m_depth == 0 && m_anyStopped) FreeStopped();
    }
    void FreeStopped();

    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 0;
    int m_depth = 0;  // > 0 while a body runs: stopped entries are freed only after it suspends
    bool m_anyStopped = false;  // some entry is stopped and not yet freed
};

}  // namespace vx
