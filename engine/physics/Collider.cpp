/*
 * Ties a collider to the physics scene: enabling registers it with the current world, and
 * disabling or destruction unregisters it.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/internal/PhysicsScene.h"

namespace vx {

Collider::~Collider() {
    // Normally gone at OnDisable; this covers a component freed while still registered.
    if (m_scene) m_scene->Unregister(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (m_isTrigger == trigger) return;
    m_isTrigger = trigger;
    if (m_scene) m_scene->MarkBindingsDirty();
}

// Walks from this object up to the root, so a body on the object itself wins over a parent's. A
// disabled body is passed over and the search goes on upwards.
Rigidbody* Collider::AttachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->Parent())
        for (Rigidbody* rb : t->gameObject().GetComponents<Rigidbody>())
            if (rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

void Collider::ShapeChanged() {
    m_shapeDirty = true;
}

void Collider::OnEnable() {
    // With no current world nothing happens here; the PhysicsWorld constructor later registers
    // components that are already enabled.
    if (PhysicsWorld* world = PhysicsWorld::Current()) world->Scene().Register(this);
}

void Collider::OnDisable() {
    if (m_scene) m_scene->Unregister(this);
}

}  // namespace vx
