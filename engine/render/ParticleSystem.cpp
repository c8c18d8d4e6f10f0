/*
 * Ages particles, emits new ones and turns the live ones into camera-facing quads. Update hands
 * the frame time to Simulate, which moves the existing particles, drops the dead and then lets
 * AdvanceCycle emit by rate and by bursts through Spawn. When drawing is skipped, Update runs
 * AdvanceCycle alone, so the cycle's clock and burst flags keep going without particles.
 * BuildQuads only reads the result.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

namespace vx {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kMinDuration = 0.01f;

// Seeds for systems without one of their own: a fixed sequence, apart from the game's stream.
std::uint32_t NextEffectSeed() {
    static std::uint32_t state = 0x9E3779B9u;
    state = state * 1664525u + 1013904223u;  // a full-period LCG: every seed differs
    return state;
}
}  // namespace

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

bool ParticleSystem::Undrawn() {
    return s_skipUndrawn && !Renderer::IsDrawing();
}

void ParticleSystem::Update() {
    if (Undrawn()) {
        if (m_playing && Time::DeltaTime() > 0) AdvanceCycle(Time::DeltaTime(), glm::vec3(0), false);
        // Stopped with nothing alive: no frame has work for it until it is played or emits
        // (a headless run keeps hundreds of such systems).
        if (!m_playing && m_particles.empty()) LeaveUpdate();
        return;
    }
    Simulate(Time::DeltaTime());
}

float ParticleSystem::Random01() {
    // Zero marks an unseeded generator, so randomSeed is read at the first draw and later changes
    // to it have no effect. The state must not be 0, as xorshift would then return 0 forever.
    if (m_rng == 0) {
        m_rng = randomSeed != 0 ? randomSeed : NextEffectSeed();
        if (m_rng == 0) m_rng = 1;
    }
    // xorshift32: cheap, and the same sequence for the same seed on every machine.
    m_rng ^= m_rng << 13;
    m_rng ^= m_rng >> 17;
    m_rng ^= m_rng << 5;
    // The top 24 bits fit a float exactly, so the result is in [0, 1) and never rounds up to 1.
    return float(m_rng >> 8) / float(1u << 24);
}

// Live particles and the random sequence carry on through a restart; only the cycle's state is
// reset.
void ParticleSystem::Play() {
    RejoinUpdate();
    m_playing = true;
    m_time = 0;
    m_emitCarry = 0;
    m_burstFired.assign(bursts.size(), false);
    m_hasLastEmitterPosition = false;  // a restart may follow a jump: do not smear across it
}

void ParticleSystem::Stop() {
    m_playing = false;
}

void ParticleSystem::Clear() {
    m_particles.clear();
}

void ParticleSystem::Emit(int count) {
    if (Undrawn()) return;
    RejoinUpdate();  // its particles age in Update
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Spawn(float lag, float dt, const glm::vec3& travel) {
    // Births over the cap are dropped before they draw any random number; a negative cap counts as
    // 0.
    if (int(m_particles.size()) >= std::max(maxParticles, 0)) return;
    glm::vec3 pos(0), dir(0, 0, 1);
    auto randomDirection = [&] {
        // An even z with an even angle spreads directions evenly over the sphere, without crowding
        // the poles.
        const float z = Random01() * 2 - 1, a = Random01() * glm::two_pi<float>();
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        return glm::vec3(r * std::cos(a), r * std::sin(a), z);
    };
    switch (shape) {
        case ParticleShape::Point:
            dir = randomDirection();
            break;
        case ParticleShape::Sphere:
            dir = randomDirection();
            pos = dir * shapeRadius * std::cbrt(Random01());  // uniform in the volume
            break;
        case ParticleShape::Cone: {
            // The square root makes the disc even by area: half the particles land beyond 0.71 of
            // the radius.
            const float a = Random01() * glm::two_pi<float>(), r = std::sqrt(Random01());
            const glm::vec2 disc(std::cos(a) * r, std::sin(a) * r);
            pos = glm::vec3(disc * shapeRadius, 0);
            // Spread grows towards the rim, so the cone keeps its angle whatever its radius.
            const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
            // At the rim disc has length 1, so the direction leans by the full shapeAngle; at the
            // centre it is +Z.
            dir = glm::normalize(glm::vec3(disc * spread, 1));
            break;
        }
    }
    Particle p;
    p.velocity = dir * Pick(startSpeed);
    p.position = pos;
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(p.velocity);
    }
    if (lag > 0 && dt > 0) {
        // Steps back along the emitter's path: a lag of 0.05 in a step of 0.1 undoes half the
        // travel. The next line then flies the particle forward for its lag.
        if (simulationSpace == SimulationSpace::World) p.position -= travel * (lag / dt);
        p.position += p.velocity * lag;
    }
    // One draw blends all four channels, so colours lie on the line from min to max. The order of
    // draws here fixes what a given seed looks like.
    const float c = Random01();
    p.color = startColor.min + (startColor.max - startColor.min) * c;
    p.size = Pick(startSize);
    p.rotation = Pick(startRotation);
    p.age = lag;
    p.lifetime = Pick(startLifetime);
    m_particles.push_back(p);
}

void ParticleSystem::FireBursts(float from, float to) {
    // A changed number of bursts re-arms them all, but those before the current time stay out of
    // reach until the next cycle.
    if (m_burstFired.size() != bursts.size()) m_burstFired.assign(bursts.size(), false);
    for (std::size_t i = 0; i < bursts.size(); ++i)
        if (!m_burstFired[i] && bursts[i].time >= from && bursts[i].time < to) {
            // Spent even when Emit makes nothing because drawing is skipped, which keeps the
            // timing the same.
            m_burstFired[i] = true;
            Emit(bursts[i].count);
        }
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;  // also rejects NaN
    glm::vec3 gravity(0, -kGravity * gravityModifier, 0);
    // Local particles store velocity in the object's axes, so gravity is turned into them to keep
    // pulling along world -Y.
    if (simulationSpace == SimulationSpace::Local)
        gravity = transform().InverseTransformDirection(gravity);
    // Existing particles move before new ones are born, since Spawn already advances newborns by
    // their own lag.
    for (Particle& p : m_particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    const glm::vec3 here = transform().Position();
    const glm::vec3 travel = m_hasLastEmitterPosition ? here - m_lastEmitterPosition : glm::vec3(0);
    m_lastEmitterPosition = here;
    m_hasLastEmitterPosition = true;
    if (m_playing) AdvanceCycle(dt, travel, true);
}

void ParticleSystem::AdvanceCycle(float dt, const glm::vec3& travel, bool makeParticles) {
    // The lower bound keeps each pass of the loop below moving forward even for a duration of 0.
    const float cycle = std::max(duration, kMinDuration);
    // Fractions of a particle carry over: rate 10 and dt 0.25 give 2.5, so two are born and 0.5
    // waits.
    m_emitCarry += std::max(rateOverTime, 0.0f) * dt;
    const int n = int(m_emitCarry);
    m_emitCarry -= float(n);
    // Births are spread over the step, oldest first: four in 0.1 s get lags of 0.075, 0.05, 0.025
    // and 0.
    if (makeParticles)
        for (int i = 0; i < n; ++i) Spawn(dt * float(n - 1 - i) / float(n), dt, travel);
    float from = m_time, to = m_time + dt;
    // A long frame may cross the end of several cycles; a bounded number is plenty.
    for (int guard = 0; guard < 64; ++guard) {
        FireBursts(from, std::min(to, cycle));
        if (to < cycle) break;
        if (!looping) {
            m_playing = false;
            m_time = cycle;
            return;
        }
        // With a cycle of 5, a step from 4.9 to 5.2 fires [4.9, 5), re-arms the bursts, then fires
        // [0, 0.2).
        to -= cycle;
        from = 0;
        m_burstFired.assign(bursts.size(), false);
    }
    m_time = std::min(to, cycle);
}

void ParticleSystem::BuildQuads(const glm::vec3& right, const glm::vec3& up,
                                std::vector<SpriteVertex>& out) const {
    const bool local = simulationSpace == SimulationSpace::Local;
    const glm::mat4& toWorld = transform().LocalToWorldMatrix();
    out.reserve(out.size() + m_particles.size() * 4);
    for (const Particle& p : m_particles) {
        const float t = p.lifetime > 0 ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        const float size = p.size * sizeOverLifetime.Evaluate(t, 1.0f);
        const glm::vec4 color = p.color * colorOverLifetime.Evaluate(t, glm::vec4(1));
        // Only the centre goes through the object's matrix, so its scale spreads local particles
        // apart without enlarging their quads.
        const glm::vec3 c = local ? glm::vec3(toWorld * glm::vec4(p.position, 1)) : p.position;
        glm::vec3 r = right * (size * 0.5f), u = up * (size * 0.5f);
        if (p.rotation != 0) {
            const float a = glm::radians(p.rotation), cs = std::cos(a), sn = std::sin(a);
            // Both axes turn within the camera's plane, so the quad still faces the camera.
            const glm::vec3 rr = r * cs + u * sn, uu = u * cs - r * sn;
            r = rr;
            u = uu;
        }
        out.push_back({c - r - u, {0, 0}, color});
        out.push_back({c + r - u, {1, 0}, color});
        out.push_back({c - r + u, {0, 1}, color});
        out.push_back({c + r + u, {1, 1}, color});
    }
}

}  // namespace vx
