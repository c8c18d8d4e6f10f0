#pragma once
// The set of live scene objects and the lifecycle steps the frame loop runs over them.

#include <cstdint>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/SequenceScheduler.h"

namespace vx {

class GameObject;
class Component;
class Transform;

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    // Live objects in creation order (destroyed ones stay listed until the end of the frame).
    const std::vector<GameObject*>& Objects() const { return m_objectList; }
    GameObject* CreateObject(std::string name, Transform* parent);

    // While a build is open, creation steps of new components wait until it closes, so a
    // builder can finish configuring an object tree before its Awake steps run.
    void BeginBuild() { ++m_buildDepth; }
    void EndBuild();
    bool Building() const { return m_buildDepth > 0; }

    // Frame phases.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();  // deferred destroys whose time has come
    // Scene change: destroys every object not marked to survive, at once.
    void DestroyAllExceptSurvivors();
    void DestroyEverything();

    SequenceScheduler& Sequences() { return m_sequences; }

    // Notifications from GameObject / Component.
    void OnComponentAdded(Component* c);
    void OnHierarchyActivation(GameObject& root, bool becameActive);
    void OnComponentEnabled(Component* c, bool enabled);
    void RequestDestroy(GameObject* obj, float delaySeconds);
    void RequestDestroy(Component* c);
    void Rejoin(Component* c);  // back into the Update step after LeaveUpdate

private:
    void Wake(Component* c);  // Awake (once) then OnEnable if due
    void Deliver(Component* c, bool enable);
    void FreeObject(GameObject* obj);
    void CollectTree(GameObject* obj, std::vector<GameObject*>& out);
    template <class Step>
    void RunStep(std::vector<Component*>& list, int unusedStep, Step step);
    void InsertInUpdates(Component* c);
    void JoinSteps(Component* c);
    void ForgetComponents(const auto& isDead);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<GameObject*> m_objectList;
    std::vector<Component*> m_pendingWake;
    // The components each step calls, in attach order: every started component until its class
    // turns out to leave the step empty (learnt from any one instance, so disabled ones go too).
    // Scanning all of them four times a frame cost more than the steps themselves.
    std::vector<Component*> m_updates, m_fixedUpdates, m_lateUpdates;
    // Instances that left the Update step on their own (Component::LeaveUpdate) and asked back
    // while it ran: they rejoin it once it is over.
    std::vector<Component*> m_rejoining;
    bool m_runningUpdates = false;
    // Enabled components whose first-frame step has not run, sorted by attach serial (nearly
    // all arrive in that order, so adding one is an append). RunStarts clears an entry's
    // component as it takes it and drops the cleared entries once it is over; m_startCursor is
    // the next entry it looks at, moved on when an entry is added in front of it.
    struct PendingStart {
        std::uint64_t serial;
        Component* component;
    };
    void AddPendingStart(Component* c);
    std::vector<PendingStart> m_pendingStart;
    std::size_t m_startCursor = 0;
    bool m_runningStarts = false;
    std::uint64_t m_nextSerial = 1;
    struct DelayedDestroy {
        Ref<GameObject> obj;
        double at;
    };
    std::vector<DelayedDestroy> m_delayed;
    std::vector<GameObject*> m_destroyQueue;
    std::vector<Component*> m_componentDestroyQueue;
    SequenceScheduler m_sequences;
    int m_buildDepth = 0;
    World* m_previous = nullptr;
};

// Opens a build for the scope's lifetime.
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace vx
