#include "engine/core/World.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vx {

namespace {
World* g_current = nullptr;
}

World::World() : m_previous(g_current) { g_current = this; }

World::~World() {
    DestroyEverything();
    if (g_current == this) g_current = m_previous;
}

World& World::Current() { return *g_current; }
bool World::HasCurrent() { return g_current != nullptr; }

GameObject* World::CreateObject(std::string name, Transform* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name)));
    GameObject* raw = obj.get();
    m_objects.push_back(std::move(obj));
    m_objectList.push_back(raw);
    if (parent) raw->transform().SetParent(parent, false);
    return raw;
}

void World::EndBuild() {
    if (m_buildDepth == 0 || --m_buildDepth > 0) return;
    // Wake in creation order; a creation step may add more components, which join the queue.
    for (std::size_t i = 0; i < m_pendingWake.size(); ++i) {
        Component* c = m_pendingWake[i];
        if (c->Life().destroyed || !c->gameObject().ActiveInHierarchy()) continue;
        Wake(c);
    }
    m_pendingWake.clear();
}

void World::Wake(Component* c) {
    Component::LifeState& life = c->Life();
    if (life.destroyed || !c->gameObject().ActiveInHierarchy()) return;
    if (!life.awoken) {
        life.awoken = true;
        c->Awake();
    }
    if (!life.destroyed && c->Enabled() && c->gameObject().ActiveInHierarchy() &&
        !life.enabledDelivered)
        Deliver(c, true);
}

void World::Deliver(Component* c, bool enable) {
    Component::LifeState& life = c->Life();
    if (enable == life.enabledDelivered) return;
    life.enabledDelivered = enable;
    if (enable && !life.started) AddPendingStart(c);
    if (enable)
        c->OnEnable();
    else
        c->OnDisable();
}

namespace {
// Per class: the steps its instances were seen to leave empty (Component::UnusedStep bits).
// Keyed by the class's type record: hashing its name cost more than the rest of an attach. A
// class whose record turned up twice (a second copy from a shared library) learns in each entry
// separately, which only means its first instances are called once more.
std::uint8_t& ClassUnusedSteps(const Component& c) {
    static std::unordered_map<const std::type_info*, std::uint8_t> byClass;  // nodes never move
    // A builder attaches runs of one class (a mesh part's renderer after another's): the last
    // class asked for answers those without a hash look-up.
    static const std::type_info* lastClass = nullptr;
    static std::uint8_t* lastEntry = nullptr;
    const std::type_info* type = &typeid(c);
    if (type != lastClass) {
        lastEntry = &byClass[type];
        lastClass = type;
    }
    return *lastEntry;
}
}  // namespace

void World::OnComponentAdded(Component* c) {
    c->m_attachSerial = m_nextSerial++;
    c->m_classUnusedSteps = &ClassUnusedSteps(*c);
    if (m_buildDepth > 0)
        m_pendingWake.push_back(c);
    else if (c->gameObject().ActiveInHierarchy())
        Wake(c);
}

void World::OnHierarchyActivation(GameObject& obj, bool becameActive) {
    // By index over the count the walk starts with: a callback may add parts to this object,
    // which grows (and may move) the list, while the parts there at the start keep their places
    // (a part leaves its object only in FlushDestroyed). A copy of the list cost a malloc for
    // every object switched on or off.
    const auto& parts = obj.Components();
    for (std::size_t i = 0, n = parts.size(); i < n; ++i) {
        Component* c = parts[i].get();
        if (c->Life().destroyed) continue;
        if (becameActive) {
            if (m_buildDepth > 0 && !c->Life().awoken)
                m_pendingWake.push_back(c);
            else
                Wake(c);
        } else {
            if (c->Life().enabledDelivered) Deliver(c, false);
            m_sequences.StopAllOf(c);  // sequences end with their object's activation
        }
    }
}

void World::OnComponentEnabled(Component* c, bool enabled) {
    if (c->Life().destroyed || !c->gameObject().ActiveInHierarchy()) return;
    if (enabled) {
        if (m_buildDepth > 0 && !c->Life().awoken)
            m_pendingWake.push_back(c);
        else
            Wake(c);
    } else if (c->Life().enabledDelivered) {
        Deliver(c, false);
    }
}

namespace {
// Started, enabled and not destroyed: the life flags a frame step asks about, read as one word
// (a step visits millions of components a run). Being woken goes without saying once started.
static_assert(sizeof(Component::LifeState) == sizeof(std::uint32_t));
constexpr std::uint32_t kStepFlags =
    std::bit_cast<std::uint32_t>(Component::LifeState{false, true, true, true});
constexpr std::uint32_t kRunsInSteps =
    std::bit_cast<std::uint32_t>(Component::LifeState{false, true, true, false});
bool RunsInSteps(const Component::LifeState& life) {
    return (std::bit_cast<std::uint32_t>(life) & kStepFlags) == kRunsInSteps;
}
}  // namespace

// Components added during a step wait for the next one (they are appended past `n`).
template <class Step>
void World::RunStep(std::vector<Component*>& list, int unusedStep, Step step) {
    const auto unused = Component::UnusedStep(unusedStep);
    const bool updates = &list == &m_updates;  // only the Update step can be left by one instance
    const std::size_t n = list.size();
    bool dropped = false;
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        const Component::LifeState& life = c->Life();
        if (updates && c->m_leftUpdate) {
            dropped = true;
            continue;
        }
        if (!RunsInSteps(life)) {
            // Not called now, but its class may be known by now to have nothing here.
            dropped = dropped || (*c->m_classUnusedSteps & unused) != 0;
            continue;
        }
        step(c);
        if (c->StepUnused(unused)) {
            *c->m_classUnusedSteps |= unused;
            dropped = true;
        }
    }
    if (dropped)
        std::erase_if(list, [unused, updates](Component* c) {
            const bool gone = c->StepUnused(unused) || (*c->m_classUnusedSteps & unused) != 0 ||
                              (updates && c->m_leftUpdate);
            if (gone && updates) c->m_inUpdates = false;
            return gone;
        });
}

namespace {
// Lists are kept in attach order; a component joining usually is the newest one.
void InsertByAttachOrder(std::vector<Component*>& list, Component* c) {
    const std::uint64_t serial = c->AttachSerial();
    if (list.empty() || list.back()->AttachSerial() < serial) {
        list.push_back(c);
        return;
    }
    const auto before = [](const Component* listed, std::uint64_t s) {
        return listed->AttachSerial() < s;
    };
    list.insert(std::lower_bound(list.begin(), list.end(), serial, before), c);
}
}  // namespace

void World::InsertInUpdates(Component* c) {
    // Not started yet: it joins at its Start.
    if (c->m_inUpdates || c->m_leftUpdate || c->Life().destroyed || !c->Life().started ||
        (*c->m_classUnusedSteps & Component::kNoUpdate))
        return;
    InsertByAttachOrder(m_updates, c);
    c->m_inUpdates = true;
}

// A component is called in no step before its Start, so it joins the steps' lists then: the
// many that never start (those under inactive objects, waiting for a popup or a pooled piece)
// are never walked past.
void World::JoinSteps(Component* c) {
    InsertInUpdates(c);
    const std::uint8_t unused = *c->m_classUnusedSteps;
    if (!(unused & Component::kNoFixedUpdate)) InsertByAttachOrder(m_fixedUpdates, c);
    if (!(unused & Component::kNoLateUpdate)) InsertByAttachOrder(m_lateUpdates, c);
}

void World::Rejoin(Component* c) {
    if (m_runningUpdates)
        m_rejoining.push_back(c);
    else
        InsertInUpdates(c);
}

void World::AddPendingStart(Component* c) {
    const std::uint64_t serial = c->m_attachSerial;
    if (m_pendingStart.empty() || m_pendingStart.back().serial < serial) {
        m_pendingStart.push_back({serial, c});
        return;
    }
    const auto at = std::lower_bound(
        m_pendingStart.begin(), m_pendingStart.end(), serial,
        [](const PendingStart& entry, std::uint64_t s) { return entry.serial < s; });
    if (at != m_pendingStart.end() && at->serial == serial && at->component == c) return;
    const auto index = std::size_t(at - m_pendingStart.begin());
    m_pendingStart.insert(at, {serial, c});
    // In front of the pass's place: its place has gone by, so it waits for the next frame.
    if (m_runningStarts && index < m_startCursor) ++m_startCursor;
}

// In attach order, as a scan of every component would: one enabled during the pass starts in
// it when it was attached after the one being started, otherwise on the next frame.
void World::RunStarts() {
    if (m_pendingStart.empty()) return;
    const std::uint64_t end = m_nextSerial;  // attached during the pass: next frame
    m_runningStarts = true;
    for (m_startCursor = 0; m_startCursor < m_pendingStart.size();) {
        PendingStart& entry = m_pendingStart[m_startCursor++];
        if (entry.serial >= end) break;
        Component* c = entry.component;
        if (!c) continue;
        entry.component = nullptr;
        Component::LifeState& life = c->Life();
        // Not enabled any more: it rejoins when it is enabled again.
        if (life.destroyed || !life.enabledDelivered || life.started) continue;
        life.started = true;
        JoinSteps(c);
        c->Start();
    }
    m_runningStarts = false;
    std::erase_if(m_pendingStart, [](const PendingStart& entry) { return !entry.component; });
}

void World::RunFixedUpdate() {
    RunStep(m_fixedUpdates, Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
}
void World::RunUpdate() {
    m_runningUpdates = true;
    RunStep(m_updates, Component::kNoUpdate, [](Component* c) { c->Update(); });
    m_runningUpdates = false;
    for (Component* c : m_rejoining) InsertInUpdates(c);
    m_rejoining.clear();
}
void World::RunLateUpdate() {
    RunStep(m_lateUpdates, Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
}

void World::ForgetComponents(const auto& isDead) {
    for (auto* list :
         {&m_pendingWake, &m_updates, &m_fixedUpdates, &m_lateUpdates, &m_rejoining})
        std::erase_if(*list, isDead);
    if (m_runningStarts) {
        // RunStarts is walking the list: clear what goes, it drops cleared entries itself.
        for (PendingStart& entry : m_pendingStart)
            if (entry.component && isDead(entry.component)) entry.component = nullptr;
    } else {
        std::erase_if(m_pendingStart,
                      [&](const PendingStart& entry) { return isDead(entry.component); });
    }
}

void World::RequestDestroy(GameObject* obj, float delaySeconds) {
    if (!obj || obj->m_destroyed) return;
    if (delaySeconds > 0) {
        m_delayed.push_back({Ref<GameObject>(obj), Time::TimeSinceStart() + delaySeconds});
        return;
    }
    std::vector<GameObject*> tree;
    CollectTree(obj, tree);
    for (GameObject* go : tree) {
        if (go->m_destroyed) continue;
        go->m_destroyed = true;
        m_destroyQueue.push_back(go);
    }
}

void World::RequestDestroy(Component* c) {
    if (!c || c->Life().destroyed) return;
    m_componentDestroyQueue.push_back(c);
}

void World::CollectTree(GameObject* obj, std::vector<GameObject*>& out) {
    out.push_back(obj);
    for (Transform* c : obj->transform().Children()) CollectTree(&c->gameObject(), out);
}

namespace {
// What a flush frees, asked about for every listed object and component: a sorted list and a
// binary search, instead of a hash set's node per entry (a scene change frees thousands).
template <class T>
struct PointerSet {
    explicit PointerSet(std::vector<T*> items) : sorted(std::move(items)) {
        std::sort(sorted.begin(), sorted.end());
        sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    }
    bool operator()(const T* p) const {
        return std::binary_search(sorted.begin(), sorted.end(), p);
    }
    std::vector<T*> sorted;
};
}  // namespace

void World::FlushDestroyed() {
    const double now = Time::TimeSinceStart();
    for (std::size_t i = 0; i < m_delayed.size();) {
        if (!m_delayed[i].obj) {
            m_delayed.erase(m_delayed.begin() + long(i));
        } else if (m_delayed[i].at <= now) {
            GameObject* go = m_delayed[i].obj.Get();
            m_delayed.erase(m_delayed.begin() + long(i));
            RequestDestroy(go, 0);
        } else {
            ++i;
        }
    }

    while (!m_destroyQueue.empty() || !m_componentDestroyQueue.empty()) {
        // Single components first.
        std::vector<Component*> comps;
        comps.swap(m_componentDestroyQueue);
        std::vector<Component*> deadComps;
        for (Component* c : comps) {
            if (c->Life().destroyed) continue;
            if (c->Life().enabledDelivered) Deliver(c, false);
            m_sequences.StopAllOf(c);
            c->Life().destroyed = true;
            if (c->Life().awoken) c->OnDestroy();
            deadComps.push_back(c);
        }
        if (!deadComps.empty()) {
            GameObject::NoteStructureChange();
            const PointerSet<Component> isDead(deadComps);
            ForgetComponents(isDead);
            for (Component* c : isDead.sorted) {
                auto& owned = c->gameObject().m_components;
                std::erase_if(owned, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
            }
        }

        std::vector<GameObject*> objs;
        objs.swap(m_destroyQueue);
        if (objs.empty()) continue;
        GameObject::NoteStructureChange();
        // By index over the count each walk starts with: a callback may add parts to its own
        // dying object, which grows (and may move) the list being walked.
        for (GameObject* go : objs) {
            const auto& parts = go->m_components;
            for (std::size_t i = 0, n = parts.size(); i < n; ++i) {
                Component* c = parts[i].get();
                if (c->Life().destroyed) continue;
                if (c->Life().enabledDelivered) Deliver(c, false);
                m_sequences.StopAllOf(c);
            }
        }
        for (GameObject* go : objs) {
            const auto& parts = go->m_components;
            for (std::size_t i = 0, n = parts.size(); i < n; ++i) {
                Component* c = parts[i].get();
                if (c->Life().destroyed) continue;
                c->Life().destroyed = true;
                if (c->Life().awoken) c->OnDestroy();
            }
        }
        // This batch is freed now; objects queued by the callbacks above wait for the next one.
        // A flag on each object answers "is it going" in one read: a scene change frees
        // tens of thousands of objects and components, too many to sort and search.
        for (GameObject* go : objs) go->m_freeing = true;
        const auto dead = [](const GameObject* go) { return go->m_freeing; };
        // Detach surviving parents from the dead subtrees, then free.
        for (GameObject* go : objs) {
            Transform* p = go->transform().Parent();
            if (p && !dead(&p->gameObject())) {
                auto& siblings = const_cast<std::vector<Transform*>&>(p->Children());
                std::erase(siblings, &go->transform());
            }
        }
        // Every component of a freed object, those added by the callbacks included; a part the
        // callbacks queued for a destroy of its own goes with its object instead.
        ForgetComponents([](const Component* c) { return c->gameObject().m_freeing; });
        std::erase_if(m_componentDestroyQueue,
                      [](const Component* c) { return c->gameObject().m_freeing; });
        std::erase_if(m_objectList, dead);
        std::erase_if(m_objects,
                      [&](const std::unique_ptr<GameObject>& g) { return dead(g.get()); });
    }
}

void World::DestroyAllExceptSurvivors() {
    m_delayed.clear();
    for (GameObject* go : std::vector<GameObject*>(m_objectList)) {
        if (go->transform().Parent()) continue;
        if (!go->SurvivesLoad()) RequestDestroy(go, 0);
    }
    FlushDestroyed();
}

void World::DestroyEverything() {
    m_delayed.clear();
    for (GameObject* go : std::vector<GameObject*>(m_objectList))
        if (!go->transform().Parent()) RequestDestroy(go, 0);
    FlushDestroyed();
    m_sequences.Clear();
}

BuildScope::BuildScope() { World::Current().BeginBuild(); }
BuildScope::~BuildScope() { World::Current().EndBuild(); }

}  // namespace vx
