#pragma once
// Base of the scene managers: the first active object of a class registers itself as Instance();
// later duplicates destroy their own object (at the end of the frame). A destroyed instance
// reads as empty, so the next scene's object registers.
//
// A derived class with its own Awake calls SingletonBehaviour<T>::Awake() first and then goes on
// with its own work (which still runs in a duplicate, as it is removed only at the frame's end).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vx {

template <class T>
class SingletonBehaviour : public Component {
public:
    static T* Instance() {
        T* t = s_instance.Get();
        return (t && !t->Life().destroyed && !t->gameObject().IsDestroyed()) ? t : nullptr;
    }
    static bool HasInstance() { return Instance() != nullptr; }

    void Awake() override {
        if (Instance() && Instance() != static_cast<T*>(this)) {
            GameObject::Destroy(&gameObject());
            return;
        }
        s_instance = Ref<T>(static_cast<T*>(this));
    }
    // True for the object that lost the registration to an earlier one.
    bool IsDuplicate() const { return Instance() != static_cast<const T*>(this); }

private:
    static inline Ref<T> s_instance;
};

}  // namespace vx
