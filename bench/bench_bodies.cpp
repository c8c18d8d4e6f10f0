// Cost of the physics in the frame loop: 400 moving spheres on a grid, stepped for 10 s of
// 60 fps frames (the fixed step stays 0.02 s). Prints the time to build the bodies and the mean
// time of one frame.

#include <chrono>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

int main() {
    using Clock = std::chrono::steady_clock;
    vx::Engine engine;
    vx::PhysicsWorld physics;
    engine.AddSubsystem(&physics);

    const auto buildStart = Clock::now();
    for (int x = 0; x < 20; ++x) {
        for (int z = 0; z < 20; ++z) {
            vx::GameObject* go = vx::GameObject::Create("ball");
            go->transform().SetPosition({x * 3.0f, 0, z * 3.0f});
            go->AddComponent<vx::SphereCollider>()->SetRadius(1);
            auto* rb = go->AddComponent<vx::Rigidbody>();
            rb->SetUseGravity(false);
            rb->SetDrag(0.5f);
            rb->SetVelocity({1, 0, 0});
        }
    }
    physics.SyncTransforms();  // the bodies are in the simulation from here on
    const auto buildEnd = Clock::now();

    constexpr int kFrames = 600;
    const auto runStart = Clock::now();
    for (int i = 0; i < kFrames; ++i) engine.Frame(1 / 60.f);
    const auto runEnd = Clock::now();

    const auto us = [](auto d) { return std::chrono::duration<double, std::micro>(d).count(); };
    std::printf("build_us %.0f\n", us(buildEnd - buildStart));
    const double perFrame = us(runEnd - runStart) / kFrames;
    std::printf("us_per_frame %.1f\n", perFrame);
    // The same scene measured elsewhere in another physics setup: 330 µs per frame.
    constexpr double kReference = 330;
    std::printf("reference_us_per_frame %.0f  ratio %.1fx  (goal >= 3x)\n", kReference,
                kReference / perFrame);
    return physics.StepCount() == 500 ? 0 : 1;
}
