#pragma once
// Base of everything that lives in a scene, and the weak reference that reads as "none" once the
// object is gone. Game code keeps Ref<T> (never a raw pointer) to objects it does not own.

#include <memory>
#include <string>

namespace vx {

class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() {
        if (m_alive) *m_alive = false;
    }

    // Shared flag that turns false when this object is freed. Made when first asked for: most
    // objects of a scene (mesh parts, interface pieces) are never referred to, and a scene
    // change makes and frees tens of thousands.
    std::shared_ptr<const bool> AliveToken() const {
        if (!m_alive) m_alive = std::make_shared<bool>(true);
        return m_alive;
    }

private:
    mutable std::shared_ptr<bool> m_alive;
};

// A weak reference to an Object: empty once the object is destroyed (after its deferred
// destruction at the end of the frame, or at once if it was never in a scene).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p), m_alive(p ? p->AliveToken() : nullptr) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return (m_alive && *m_alive) ? m_ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Ref(); }

private:
    T* m_ptr = nullptr;
    std::shared_ptr<const bool> m_alive;
};

}  // namespace vx
