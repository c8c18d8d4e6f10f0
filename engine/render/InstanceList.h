#pragma once
// Every live instance of a component class, so the renderer can walk cameras, lights and
// renderers without searching the scene. The component adds itself when made and removes
// itself when freed (swap-remove: order is not kept). The derived class passes its own `this`
// (a base cannot name the derived object before it exists).

#include <cstddef>
#include <vector>

namespace vx {

template <class T>
class InstanceList {
public:
    static const std::vector<T*>& All() { return s_items; }

protected:
    explicit InstanceList(T* self) {
        m_index = s_items.size();
        s_items.push_back(self);
    }
    ~InstanceList() {
        if (m_index + 1 != s_items.size()) {
            T* last = s_items.back();  // alive: only this object is being torn down
            s_items[m_index] = last;
            static_cast<InstanceList*>(last)->m_index = m_index;
        }
        s_items.pop_back();
    }
    InstanceList(const InstanceList&) = delete;
    InstanceList& operator=(const InstanceList&) = delete;

private:
    static inline std::vector<T*> s_items;
    std::size_t m_index = 0;
};

}  // namespace vx
