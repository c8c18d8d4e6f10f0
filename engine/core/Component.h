#pragma once
// A behaviour attached to a GameObject. The engine calls the lifecycle steps:
//   Awake      once, when the object is first active in a loaded scene (all of a scene's Awake
//              steps run before any Start);
//   OnEnable / OnDisable on every activation change (attach and detach events here);
//   Start      once, before the component's first Update (and first FixedUpdate);
//   Update every frame, FixedUpdate every fixed step, LateUpdate after the sequences;
//   OnCollisionEnter / OnTriggerEnter after the physics step; OnDestroy before it is freed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace vx {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *m_gameObject; }
    Transform& transform() const;

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Starts a timed sequence owned by this component: its body runs at once up to its first
    // wait. It ends when its body returns, when stopped, or when this object is destroyed or
    // deactivated.
    SequenceHandle StartSequence(Sequence sequence);
    void StopSequence(const SequenceHandle& handle);
    void StopAllSequences();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The defaults note that the class has nothing to do in that step, so the world stops
    // calling it there (most components override one step or none).
    virtual void Update() { m_unusedSteps |= kNoUpdate; }
    virtual void FixedUpdate() { m_unusedSteps |= kNoFixedUpdate; }
    virtual void LateUpdate() { m_unusedSteps |= kNoLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}

    // The engine's bookkeeping; not for game code.
    struct LifeState {
        bool awoken = false;
        bool started = false;
        bool enabledDelivered = false;  // OnEnable delivered and no OnDisable since
        bool destroyed = false;
    };
    LifeState& Life() { return m_life; }
    enum UnusedStep : std::uint8_t { kNoUpdate = 1, kNoFixedUpdate = 2, kNoLateUpdate = 4 };
    bool StepUnused(UnusedStep step) const { return (m_unusedSteps & step) != 0; }
    std::uint64_t AttachSerial() const { return m_attachSerial; }  // attach order, from 1

    // Kinds that per-frame walks ask about (the interface walk visits every element of every
    // canvas): set by the kind's constructor, so a walk tests a bit instead of casting.
    enum Kind : std::uint8_t {
        kGraphic = 1 << 0,
        kCanvasGroup = 1 << 1,
        kRectMask = 1 << 2,
        kRectTransform = 1 << 3,
    };
    bool HasKind(Kind kind) const { return (m_kinds & kind) != 0; }
    bool LeftUpdate() const { return m_leftUpdate; }
    // Whether it ever started a timed sequence: one that never did has none to stop.
    bool StartedSequences() const { return m_startedSequences; }

protected:
    void AddKind(Kind kind) { m_kinds = std::uint8_t(m_kinds | kind); }
    // This instance has nothing to do per frame for now: the world no longer calls its Update
    // (other instances of its class go on) until it calls RejoinUpdate; from the next frame it
    // is then called again in its place of attach order.
    void LeaveUpdate() { m_leftUpdate = true; }
    void RejoinUpdate();

private:
    friend class GameObject;
    friend class World;
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    std::uint8_t m_kinds = 0;
    std::uint8_t m_unusedSteps = 0;
    bool m_leftUpdate = false;
    bool m_inUpdates = false;  // listed in the world's Update step
    bool m_startedSequences = false;  // it has started a timed sequence at some time
    // The steps this component's class is known to leave empty, shared by all of its instances.
    std::uint8_t* m_classUnusedSteps = nullptr;
    std::uint64_t m_attachSerial = 0;
    LifeState m_life;
};

}  // namespace vx

// GameObject needs Component complete; it also defines Component::GetComponent.
#include "engine/core/GameObject.h"
