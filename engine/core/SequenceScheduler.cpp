#include "engine/core/SequenceScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace vx {

void Sequence::promise_type::unhandled_exception() {
    // Game code reports nothing by throwing; a stray exception ends only its own sequence.
    Log::Error("A timed sequence threw an exception and was stopped.");
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = WaitState{WaitKind::ScaledSeconds, Time::TimeSinceStart() + seconds, {}, 0};
}

void WaitRealSeconds::await_suspend(Sequence::Handle h) const noexcept {
    h.promise().wait = WaitState{WaitKind::RealSeconds, Time::UnscaledTime() + seconds, {}, 0};
}

bool SequenceHandle::IsRunning() const {
    return m_id != 0 && World::HasCurrent() && World::Current().Sequences().IsRunning(m_id);
}

void SequenceHandle::Stop() const {
    if (m_id != 0 && World::HasCurrent()) World::Current().Sequences().Stop(m_id);
}

SequenceScheduler::~SequenceScheduler() { Clear(); }

SequenceHandle SequenceScheduler::Start(Component* owner, Sequence sequence) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    const std::uint64_t id = ++m_nextId;
    m_entries.push_back(Entry{id, h, owner, Ref<Component>(owner), false, Time::FrameCount()});
    Resume(m_entries.size() - 1);
    return IsRunning(id) ? SequenceHandle(id) : SequenceHandle();
}

bool SequenceScheduler::IsRunning(std::uint64_t id) const {
    for (const Entry& e : m_entries)
        if (e.id == id) return !e.stopped;
    return false;
}

void SequenceScheduler::Stop(std::uint64_t id) {
    for (Entry& e : m_entries)
        if (e.id == id) MarkStopped(e);
    Compact();
}

void SequenceScheduler::StopAllOf(const Component* owner) {
    // Asked for every component an activation change or a destroy reaches, and most never
    // started a sequence: those have no entry here to stop. Nor is there a stopped entry left to
    // compact, as every call that stops one compacts before it returns (inside a running body
    // compacting waits anyway).
    if (owner && !owner->StartedSequences()) return;
    for (Entry& e : m_entries)
        if (e.owner == owner) MarkStopped(e);
    Compact();
}

bool SequenceScheduler::Ready(const Entry& e, bool endOfFrame) const {
    if (e.stopped) return false;
    const WaitState& w = e.handle.promise().wait;
    if (endOfFrame) return w.kind == WaitKind::EndOfFrame;
    if (w.kind == WaitKind::EndOfFrame) return false;
    if (e.waitFrame >= Time::FrameCount()) return false;  // waits set this frame start next frame
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        case WaitKind::ScaledSeconds: return Time::TimeSinceStart() >= w.until;
        case WaitKind::RealSeconds: return Time::UnscaledTime() >= w.until;
        case WaitKind::Until: return w.predicate ? w.predicate() : true;
        case WaitKind::Sequence: return !IsRunning(w.sequenceId);
        case WaitKind::EndOfFrame: return false;
    }
    return false;
}

void SequenceScheduler::Resume(std::size_t index) {
    Sequence::Handle h = m_entries[index].handle;
    h.promise().wait = WaitState{};
    ++m_depth;
    h.resume();
    --m_depth;
    Entry& e = m_entries[index];  // entries are only appended while a body runs
    e.waitFrame = Time::FrameCount();
    if (h.done()) MarkStopped(e);
    Compact();
}

void SequenceScheduler::ResumeFrame() {
    // Erasure is held back for the whole pass, so indices stay valid; sequences started during
    // the pass are appended and wait for the next frame.
    ++m_depth;
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = m_entries[i];
        if (e.stopped) continue;
        if (!e.ownerRef) {
            MarkStopped(e);  // its component is gone
        } else if (Ready(e, false)) {
            Resume(i);
        }
    }
    --m_depth;
    Compact();
}

void SequenceScheduler::ResumeEndOfFrame() {
    ++m_depth;
    const std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n; ++i)
        if (Ready(m_entries[i], true)) Resume(i);
    --m_depth;
    Compact();
}

void SequenceScheduler::FreeStopped() {
    while (m_depth == 0 && m_anyStopped) {
        m_anyStopped = false;  // all stopped entries go now; a destructor below may stop more
        std::vector<Sequence::Handle> dead;
        std::erase_if(m_entries, [&](const Entry& e) {
            if (e.stopped) dead.push_back(e.handle);
            return e.stopped;
        });
        if (dead.empty()) return;
        ++m_depth;  // a frame's destructors may stop more sequences
        for (auto h : dead) h.destroy();
        --m_depth;
    }
}

void SequenceScheduler::Clear() {
    for (Entry& e : m_entries) MarkStopped(e);
    Compact();
}

std::size_t SequenceScheduler::Count() const {
    std::size_t n = 0;
    for (const Entry& e : m_entries) n += e.stopped ? 0 : 1;
    return n;
}

}  // namespace vx
