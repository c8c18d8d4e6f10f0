/*
 * Tests build their objects with Sphere and Box, let time pass with Step, and then read what the
 * Recorder on each object has stored. GoogleTest makes a new fixture for every test, so objects,
 * bodies and records do not carry over. The physics is registered with the engine in the
 * constructor, before a test can create its first object.
 */
#pragma once
// A fresh engine with physics, stepped one fixed step (0.02 s) per frame, and helpers that
// build bodies and record the callbacks an object receives.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"

namespace vx::testing {

// Remembers every collision and trigger callback of its object.
class Recorder : public Component {
  public:
    void OnCollisionEnter(const Collision& c) override { collisions.push_back(c); }
    // Only the address is kept, so an entry is of use only while that collider lives.
    void OnTriggerEnter(Collider& other) override { triggers.push_back(&other); }
    std::vector<Collision> collisions;
    std::vector<Collider*> triggers;
};

class PhysicsTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.02f;

    PhysicsTest() {
        Log::SetConsole(false);
        engine.AddSubsystem(&physics);
    }
    ~PhysicsTest() override { Log::SetConsole(true); }

    // One frame of exactly one fixed step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) engine.Frame(kDt);
    }

    // A sphere gets a weightless body unless told otherwise, while a box gets none and stands
    // still as scenery.
    GameObject* Sphere(const char* name, glm::vec3 pos, float radius = 0.5f, bool body = true) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        go->AddComponent<SphereCollider>()->SetRadius(radius);
        if (body) {
            auto* rb = go->AddComponent<Rigidbody>();
            rb->SetUseGravity(false);
        }
        go->AddComponent<Recorder>();
        return go;
    }
    GameObject* Box(const char* name, glm::vec3 pos, glm::vec3 size, bool body = false) {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(pos);
        go->AddComponent<BoxCollider>()->SetSize(size);
        if (body) go->AddComponent<Rigidbody>()->SetUseGravity(false);
        go->AddComponent<Recorder>();
        return go;
    }
    static Rigidbody* Body(GameObject* go) { return go->GetComponent<Rigidbody>(); }
    static Recorder* Rec(GameObject* go) { return go->GetComponent<Recorder>(); }

    // Declared before the physics, so the physics is destroyed first, while the engine still
    // exists.
    Engine engine;
    PhysicsWorld physics;
};

}  // namespace vx::testing
