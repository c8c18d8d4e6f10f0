#pragma once
// Small helpers the screens share for showing and hiding scene nodes that may be missing.

#include "engine/core/GameObject.h"

inline void SetNodeShown(const vx::Ref<vx::GameObject>& node, bool shown) {
    if (vx::GameObject* go = node.Get()) go->SetActive(shown);
}

template <class T>
void SetNodeShown(const vx::Ref<T>& component, bool shown) {
    if (T* c = component.Get()) c->gameObject().SetActive(shown);
}

inline bool NodeShown(const vx::Ref<vx::GameObject>& node) {
    vx::GameObject* go = node.Get();
    return go && go->ActiveSelf();
}

template <class T>
bool NodeShown(const vx::Ref<T>& component) {
    T* c = component.Get();
    return c && c->gameObject().ActiveSelf();
}
