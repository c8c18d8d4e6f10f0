#pragma once
// Timed sequences on C++20 coroutines. A function returning Sequence may co_await:
//   NextFrame{}            resume in the next frame's sequence phase
//   WaitSeconds{s}         after s seconds of scaled time (frozen while the time scale is 0)
//   WaitRealSeconds{s}     after s seconds of unscaled time
//   EndOfFrame{}           after this frame's render
//   WaitUntil{pred} / WaitWhile{pred}   checked once per frame in the sequence phase
//   a SequenceHandle       until that sequence has ended
// Start one with Component::StartSequence(SomeSequence()). Write sequences as member functions
// (not capturing lambdas: a lambda's captures die with the lambda, not with the coroutine).

#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace vx {

class SequenceScheduler;

enum class WaitKind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until, Sequence };

struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;  // absolute time for the two seconds kinds
    std::function<bool()> predicate;  // Until: resume when true
    std::uint64_t sequenceId = 0;
};

// Predicate waits. The promise takes the predicate out of the awaitable as soon as it is awaited,
// so the temporary holds nothing when it dies (GCC 12 can destroy a co_await temporary twice).
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

class Sequence {
public:
    struct promise_type {
        WaitState wait;
        struct PredicateAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        PredicateAwaiter await_transform(WaitUntil w) {
            std::function<bool()> p = std::move(w.predicate);
            if (!p || p()) return {true};
            wait = WaitState{WaitKind::Until, 0, std::move(p), 0};
            return {false};
        }
        PredicateAwaiter await_transform(WaitWhile w) {
            std::function<bool()> p = std::move(w.predicate);
            if (!p || !p()) return {true};
            wait = WaitState{WaitKind::Until, 0, [p = std::move(p)] { return !p(); }, 0};
            return {false};
        }
        template <class A>
        A&& await_transform(A&& awaitable) noexcept {
            return std::forward<A>(awaitable);
        }
        Sequence get_return_object() {
            return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : m_handle(h) {}
    Sequence(Sequence&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = o.m_handle;
            o.m_handle = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (m_handle) m_handle.destroy();
    }
    Handle Release() {
        Handle h = m_handle;
        m_handle = {};
        return h;
    }

private:
    Handle m_handle;
};

// Identifies a started sequence; empty when the sequence could not start.
class SequenceHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(std::uint64_t id) : m_id(id) {}
    std::uint64_t Id() const { return m_id; }
    bool IsRunning() const;
    void Stop() const;
    explicit operator bool() const { return IsRunning(); }

    // Awaiting a handle waits until that sequence ends.
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitState{WaitKind::Sequence, 0, {}, m_id};
    }
    void await_resume() const noexcept {}

private:
    std::uint64_t m_id = 0;
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitState{WaitKind::NextFrame, 0, {}, 0};
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept {
        h.promise().wait = WaitState{WaitKind::EndOfFrame, 0, {}, 0};
    }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

}  // namespace vx
