#pragma once
// A multicast callback. Listeners run synchronously in the order they attached; attaching or
// detaching while the event is being raised is safe (a listener detached mid-raise is skipped,
// one attached mid-raise runs from the next raise on).

#include <cstdint>
#include <functional>
#include <vector>

namespace vx {

using ListenerId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener fn) {
        ListenerId id = ++m_nextId;
        m_listeners.push_back({id, std::move(fn)});
        return id;
    }
    // Removes one listener; unknown ids are ignored.
    void Remove(ListenerId id) {
        for (auto& l : m_listeners)
            if (l.id == id) l.removed = true;
        if (m_raising == 0) Compact();
    }
    void Clear() {
        for (auto& l : m_listeners) l.removed = true;
        if (m_raising == 0) Compact();
    }
    std::size_t Count() const {
        std::size_t n = 0;
        for (auto& l : m_listeners) n += l.removed ? 0 : 1;
        return n;
    }

    void Invoke(Args... args) {
        ++m_raising;
        const std::size_t n = m_listeners.size();  // those attached during the raise wait
        for (std::size_t i = 0; i < n; ++i) {
            if (m_listeners[i].removed) continue;
            auto fn = m_listeners[i].fn;  // copy: the vector may grow while fn runs
            fn(args...);
        }
        if (--m_raising == 0) Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

private:
    struct Entry {
        ListenerId id;
        Listener fn;
        bool removed = false;
    };
    void Compact() { std::erase_if(m_listeners, [](const Entry& e) { return e.removed; }); }

    std::vector<Entry> m_listeners;
    ListenerId m_nextId = 0;
    int m_raising = 0;
};

// Detaches its listener when it goes out of scope or is reset; components keep these for events
// they attach to in OnEnable and drop in OnDisable.
class Subscription {
public:
    Subscription() = default;
    template <class... Args, class Fn>
    Subscription(Event<Args...>& ev, Fn&& fn)
        : m_remove([&ev, id = ev.Add(std::forward<Fn>(fn))] { ev.Remove(id); }) {}
    Subscription(Subscription&& o) noexcept : m_remove(std::move(o.m_remove)) { o.m_remove = nullptr; }
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            m_remove = std::move(o.m_remove);
            o.m_remove = nullptr;
        }
        return *this;
    }
    ~Subscription() { Reset(); }
    void Reset() {
        if (m_remove) m_remove();
        m_remove = nullptr;
    }

private:
    std::function<void()> m_remove;
};

}  // namespace vx
