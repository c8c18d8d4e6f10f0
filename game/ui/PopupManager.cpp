#include "game/ui/PopupManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/platform/Log.h"
#include "game/ui/TutorialView.h"
#include "game/ui/UI_Generic.h"

PopupManager::PopupManager() { s_all.push_back(this); }
PopupManager::~PopupManager() { std::erase(s_all, this); }

PopupManager* PopupManager::Of(Popup::Parent parent) {
    if (!vx::World::HasCurrent()) return nullptr;
    const vx::World* world = &vx::World::Current();
    PopupManager* found = nullptr;
    int count = 0;
    for (PopupManager* m : s_all)
        if (m->m_parent == parent && m->gameObject().GetWorld() == world &&
            !m->gameObject().IsDestroyed()) {
            found = m;
            ++count;
        }
    if (count <= 1) return found;
    // Two screens of one kind (a load in between): the first in the scene's object order.
    for (PopupManager* m : vx::GameObject::FindObjectsOfType<PopupManager>(true))
        if (m->m_parent == parent && !m->gameObject().IsDestroyed()) return m;
    return nullptr;
}

void PopupManager::Start() {
    // The stack is left alone: a popup may have been opened by a neighbour's first frame.
    m_popups.clear();
    // The live popups on this screen that are active in the hierarchy, in the hierarchy's order
    // (an object's own components before its children's): what a walk over every object of the
    // screen would collect. Each is placed by the path of sibling positions from this object
    // down, its component position last, below any child's position.
    if (!gameObject().ActiveInHierarchy()) return;
    struct Found {
        std::vector<int> path;
        Popup* popup;
    };
    std::vector<Found> found;
    vx::Transform* root = &transform();
    for (Popup* p : Popup::s_all) {
        vx::GameObject& go = p->gameObject();
        if (p->Life().destroyed || !go.ActiveInHierarchy()) continue;
        std::vector<int> path;
        const auto& components = go.Components();
        const auto own = std::find_if(components.begin(), components.end(),
                                      [p](const auto& c) { return c.get() == p; });
        path.push_back(std::numeric_limits<int>::min() + int(own - components.begin()));
        vx::Transform* t = &go.transform();
        for (; t && t != root; t = t->Parent()) path.push_back(t->SiblingIndex());
        if (t != root) continue;
        std::reverse(path.begin(), path.end());
        found.push_back({std::move(path), p});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.path < b.path; });
    for (const Found& f : found) m_popups.emplace_back(f.popup);
}

std::vector<Popup*> PopupManager::Stack() const {
    std::vector<Popup*> out;
    for (const auto& p : m_stack)
        if (p) out.push_back(p.Get());
    return out;
}

Popup* PopupManager::Top() const {
    // A popup destroyed with its screen simply drops out of the stack.
    for (auto it = m_stack.rbegin(); it != m_stack.rend(); ++it)
        if (*it) return it->Get();
    return nullptr;
}

void PopupManager::HideTutorialHints() {
    UI_Generic* generic = UI_Generic::Instance();
    TutorialView* view = generic ? generic->Tutorial() : nullptr;
    if (!view) return;
    view->SetAstronautTutorial(false);  // after the view's short delay
    view->SetShipUpgradeTutorial(false);
}

void PopupManager::OpenPopup(Popup* popup, bool popSelf) {
    HideTutorialHints();
    if (!popup || IsPopupActing || !popup->ReadyToOpen()) return;
    std::erase_if(m_stack, [](const vx::Ref<Popup>& p) { return !p; });
    if (m_stack.empty()) {
        m_stack.emplace_back(popup);
        popup->Open();
        return;
    }
    Popup* top = m_stack.back().Get();
    if (top == popup) return;
    top->Close();
    if (popSelf) m_stack.pop_back();
    StartSequence(PushWhenIdle(vx::Ref<Popup>(popup)));
}

vx::Sequence PopupManager::PushWhenIdle(vx::Ref<Popup> popup) {
    // A named awaiter: GCC 12 destroys a temporary one twice.
    vx::WaitWhile idle{[] { return IsPopupActing; }};
    co_await idle;
    if (!popup) co_return;
    m_stack.push_back(popup);
    popup->Open();
}

void PopupManager::CloseTopPopup() {
    std::erase_if(m_stack, [](const vx::Ref<Popup>& p) { return !p; });
    if (m_stack.empty() || IsPopupActing) return;
    Popup* top = m_stack.back().Get();
    top->Close();
    m_stack.pop_back();
    if (!m_stack.empty()) {
        Popup* next = m_stack.back().Get();
        if (next->gameObject().ActiveInHierarchy()) next->StartSequence(next->OpenWhenIdle());
    } else {
        UI_Generic::SetDefaultBackButton();
    }
}

void PopupManager::ClearPopupStack() {
    if (Popup* top = Top()) top->Close();
    m_stack.clear();
}

Popup* PopupManager::GetPopupByType(Popup::Type type) const {
    for (const auto& p : m_popups)
        if (p && p->m_type == type) return p.Get();
    vx::Log::Info("Couldn't find Popup of type " + std::string(Popup::TypeName(type)));
    return nullptr;
}
