/*
 * Passes a component's enable changes, timed sequences and return to the update step on to the
 * world that holds its object, keeping only small flags here.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace vx {

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    // Setting the same value again returns early, so the world is told only of real changes.
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    GameObject::NoteActivationChange();
    m_gameObject->GetWorld()->OnComponentEnabled(this, enabled);
}

SequenceHandle Component::StartSequence(Sequence sequence) {
    // m_gameObject is null until the component is attached, so a constructor cannot start a
    // sequence.
    if (!m_gameObject->ActiveInHierarchy() || m_life.destroyed) {
        Log::Warning("A sequence could not start because its object \"" + m_gameObject->Name() +
                     "\" is inactive.");
        return {};
    }
    // Set before Start, because the body already runs up to its first wait inside that call.
    m_startedSequences = true;
    return m_gameObject->GetWorld()->Sequences().Start(this, std::move(sequence));
}

void Component::RejoinUpdate() {
    if (!m_leftUpdate) return;
    m_leftUpdate = false;
    m_gameObject->GetWorld()->Rejoin(this);
}

void Component::StopSequence(const SequenceHandle& handle) { handle.Stop(); }

void Component::StopAllSequences() { m_gameObject->GetWorld()->Sequences().StopAllOf(this); }

}  // namespace vx
