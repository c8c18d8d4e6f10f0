/*
 * Keeps a registry of enabled canvases, from which drawing order and the global name lookup are
 * derived, and converts between canvas units and screen pixels. The registry holds raw pointers,
 * so each OnEnable must be matched by an OnDisable before the canvas goes away. DrawOrder filters
 * and sorts on each call, so a changed sortOrder or parent counts from the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Screen.h"
#include "engine/ui/UiAnimatables.h"
#include "engine/ui/UiRenderer.h"

namespace vx {

namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}
unsigned long long g_serial = 0;

// Depth-first, parent before children; an inactive object hides its whole subtree from the search.
GameObject* FindUnder(Transform& t, std::string_view name) {
    GameObject& go = t.gameObject();
    if (!go.ActiveInHierarchy()) return nullptr;
    if (go.Name() == name) return &go;
    for (Transform* c : t.Children())
        if (GameObject* found = FindUnder(*c, name)) return found;
    return nullptr;
}

}  // namespace

void Canvas::OnEnable() {
    // Enabling a canvas again gives it a new serial, which moves it above others of equal
    // sortOrder.
    m_enableSerial = ++g_serial;
    Registry().push_back(this);
    // Once per process: the overlay pass and the animation setters of interface properties.
    UiRenderer::Install();
    RegisterUiAnimatables();
}

void Canvas::OnDisable() {
    std::erase(Registry(), this);
}

float Canvas::ScaleFactor() {
    return float(Screen::Width()) / kReferenceWidth;
}

glm::vec2 Canvas::Size() {
    return {kReferenceWidth, float(Screen::Height()) / ScaleFactor()};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 c) {
    // On a 540x960 screen the scale is 0.5, so (100, 200) becomes (50, 100) + (270, 480) = (320,
    // 580).
    return c * ScaleFactor() + glm::vec2(Screen::Width(), Screen::Height()) * 0.5f;
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 s) {
    return (s - glm::vec2(Screen::Width(), Screen::Height()) * 0.5f) / ScaleFactor();
}

UiPlacement Canvas::RootPlacement() {
    UiPlacement p;
    p.size = Size();
    p.pivot = glm::vec2(0.5f);
    return p;
}

bool Canvas::IsRoot() const {
    // A disabled Canvas above does not count, so switching off an outer component can make a
    // nested canvas a root.
    for (Transform* t = transform().Parent(); t; t = t->Parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->IsActiveAndEnabled())
            return false;
    return true;
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry())
        if (c->IsActiveAndEnabled() && c->IsRoot()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
        return a->m_enableSerial < b->m_enableSerial;
    });
    return out;
}

std::vector<Canvas*> Canvas::TopmostFirst() {
    std::vector<Canvas*> out = DrawOrder();
    std::reverse(out.begin(), out.end());
    return out;
}

GameObject* Canvas::FindByName(std::string_view name) {
    for (Canvas* c : TopmostFirst())
        if (GameObject* go = c->FindInCanvas(name)) return go;
    return nullptr;
}

GameObject* Canvas::FindInCanvas(std::string_view name) const {
    return FindUnder(transform(), name);
}

Canvas* Canvas::Create(std::string name, int order) {
    GameObject* go = GameObject::Create(std::move(name));
    go->AddComponent<RectTransform>();
    Canvas* c = go->AddComponent<Canvas>();
    c->sortOrder = order;
    return c;
}

}  // namespace vx
