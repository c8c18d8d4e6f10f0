#pragma once
// A particle emitter: particles are born at a rate and in bursts from a point, a sphere or a
// cone, fly with their start speed under a share of gravity, grow or shrink and change colour
// over their life, and are drawn as camera-facing quads, one draw call per system. Simulated in
// Update with the frame's scaled time, so a time scale of 0 freezes it.
//
// Play() starts emitting (a system already playing starts its cycle again, firing its bursts
// anew); Stop() ends emission and lets live particles finish; Clear() removes live particles.

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/InstanceList.h"
#include "engine/render/KeyList.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteVertex.h"

namespace vx {

// A value drawn uniformly between min and max for each particle.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange(float v = 0) : min(v), max(v) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};
struct ColorRange {
    glm::vec4 min{1}, max{1};
    ColorRange(glm::vec4 c = glm::vec4(1)) : min(c), max(c) {}
    ColorRange(glm::vec4 a, glm::vec4 b) : min(a), max(b) {}
};

enum class ParticleShape {
    Point,   // from the centre in every direction
    Sphere,  // from inside a sphere of shapeRadius, outwards
    Cone,    // from a disc of shapeRadius facing +Z, spreading by shapeAngle
};
enum class SimulationSpace {
    Local,  // particles move with the object
    World,  // particles stay where they were born
};

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 10;
};

class ParticleSystem : public Component, public InstanceList<ParticleSystem> {
public:
    ParticleSystem() : InstanceList(this) {}

    struct Particle {
        glm::vec3 position;  // in the simulation space
        glm::vec3 velocity;
        glm::vec4 color;
        float size;
        float rotation;  // degrees, about the view axis
        float age;
        float lifetime;
    };

    // Main.
    float duration = 5.0f;  // one cycle; a non-looping system stops emitting after it
    bool looping = true;
    bool playOnAwake = true;
    FloatRange startLifetime{5.0f};
    FloatRange startSpeed{5.0f};
    FloatRange startSize{1.0f};
    FloatRange startRotation{0.0f};
    ColorRange startColor{glm::vec4(1)};
    float gravityModifier = 0.0f;  // 1: falls at 9.81 units/s² along world -Y
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    // Emission.
    float rateOverTime = 10.0f;  // particles per second
    std::vector<ParticleBurst> bursts;
    // Shape.
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    float shapeAngle = 25.0f;  // degrees, Cone only
    // Over the particle's life (t from 0 at birth to 1 at death); empty lists change nothing.
    FloatKeys sizeOverLifetime;   // multiplies the start size
    ColorKeys colorOverLifetime;  // multiplies the start colour
    // Drawing: none gives a soft additive dot.
    MaterialPtr material;
    // 0: seeded from the effects' own stream, which no game rule draws from, so effects added,
    // skipped or changed never change what the game's random numbers give.
    std::uint32_t randomSeed = 0;

    // A headless run sets this: where nothing is drawn, systems keep their cycle (playing,
    // bursts' timing) but make and move no particles, which nothing else reads.
    static void SetSkipParticlesWhenUndrawn(bool skip) { s_skipUndrawn = skip; }

    void Play();
    void Stop();
    void Clear();
    bool IsPlaying() const { return m_playing; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return m_playing || !m_particles.empty(); }
    void Emit(int count);
    int ParticleCount() const { return int(m_particles.size()); }
    const std::vector<Particle>& Particles() const { return m_particles; }
    float PlaybackTime() const { return m_time; }

    // Advances by dt seconds (Update calls it with the frame time).
    void Simulate(float dt);

    // Appends four corners per particle (world space), facing a camera with these axes.
    void BuildQuads(const glm::vec3& cameraRight, const glm::vec3& cameraUp,
                    std::vector<SpriteVertex>& out) const;

    void Awake() override;
    void Update() override;

private:
    float Random01();
    float Pick(const FloatRange& r) { return r.min + (r.max - r.min) * Random01(); }
    // lag: seconds ago the particle was born within this step (spreads a frame's emission
    // along the emitter's path instead of bunching it at the end); travel: how far the emitter
    // moved during the step, in world space.
    void Spawn(float lag = 0, float dt = 0, const glm::vec3& travel = glm::vec3(0));
    void FireBursts(float from, float to);  // bursts in [from, to) not yet fired this cycle
    void AdvanceCycle(float dt, const glm::vec3& travel, bool makeParticles);
    static bool Undrawn();
    static inline bool s_skipUndrawn = false;

    std::vector<Particle> m_particles;
    std::vector<bool> m_burstFired;
    bool m_playing = false;
    float m_time = 0;
    float m_emitCarry = 0;
    glm::vec3 m_lastEmitterPosition{0};
    bool m_hasLastEmitterPosition = false;
    std::uint32_t m_rng = 0;
};

}  // namespace vx
