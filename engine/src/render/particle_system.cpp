// ParticleSystem simulation: emission by rate and bursts, motion with gravity and drag, ageing, and what
// happens when a one-shot effect is done.
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/vector.h"

namespace engine {
namespace {
constexpr float kGravity = 9.81f;    // metres per second squared, down
constexpr int kMaxWrapsPerStep = 8;  // cycles one Simulate call may run through (long frames)
}  // namespace

// Built on the first call and then shared by each system that uses it, so a change to this
// material shows in them all.
std::shared_ptr<Material> ParticleSystem::DefaultMaterial() const {
    static const std::shared_ptr<Material> particle = [] {
        auto m = Material::Create(Material::kParticle);
        m->name = "Default-Particle";
        m->renderMode = RenderMode::Transparent;
        return m;
    }();
    return particle;
}

// Returns a value from 0 up to but not including 1, advancing the state in s_.rng by one step.
float ParticleSystem::Random01() {
    // Zero marks an unseeded generator, and xorshift would stay at zero for good. The | 1u keeps
    // the id-based seed non-zero; a non-zero state never steps to zero.
    if (s_.rng == 0)
        s_.rng = randomSeed ? randomSeed : (static_cast<uint32_t>(GetInstanceID()) * 2654435761u) | 1u;
    // xorshift32: a private sequence so effects never disturb the game's shared random numbers.
    uint32_t x = s_.rng;
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    s_.rng = x;
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and
    // rounding can't produce 1.
    return static_cast<float>(x >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); }

// On a paused system this only resumes, keeping the cycle time. While emitting it does nothing.
// Otherwise the cycle restarts from zero and particles still alive are left alone.
void ParticleSystem::Play() {
    if (s_.paused) {
        s_.paused = false;
        return;
    }
    if (s_.playing && s_.emitting) return;
    s_.time = 0.0f;
    s_.delayLeft = startDelay;
    s_.emitCarry = 0.0f;
    s_.burstDone.assign(bursts.size(), 0);
    s_.playing = s_.emitting = true;
}

// Ends emission but lets live particles age out; Simulate calls Finish once the last is gone. The
// pause must be lifted too, or Simulate would return early and they would never die.
void ParticleSystem::Stop() {
    s_.emitting = false;
    s_.paused = false;
    if (s_.playing && s_.particles.empty()) Finish();
}

void ParticleSystem::Clear() { s_.particles.clear(); }

void ParticleSystem::Pause() {
    if (s_.playing) s_.paused = true;
}

// Spawns outside the cycle. Setting playing without emitting lets Simulate move these particles
// and then run Finish when they have died, so the stop action applies here as well.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) SpawnOne();
    if (count > 0) s_.playing = true;
}

void ParticleSystem::SpawnOne() {
    // At the cap a spawn is dropped, not queued for later.
    if (static_cast<int>(s_.particles.size()) >= maxParticles) return;
    Particle p;
    Vector3 dir, offset{0.0f};
    if (shape == ParticleShape::Sphere) {
        // A random direction (rejection sampling inside the unit ball), and a start point along it.
        Vector3 v;
        // Points come from a cube and about 52% fall inside the ball, so two tries are typical.
        // The lower limit rejects vectors too short to normalise reliably.
        do {
            v = Vector3(Random01(), Random01(), Random01()) * 2.0f - 1.0f;
        } while (SqrMagnitude(v) > 1.0f || SqrMagnitude(v) < 1e-6f);
        dir = Normalized(v);
        offset = v * shapeRadius;
    } else {
        // The square root spreads directions over the cone's cross-section instead of bunching
        // them at the axis: with a 30 degree angle, a draw of 0.25 gives 15 degrees.
        const float theta = Mathf::Clamp(shapeAngle, 0.0f, 90.0f) * Mathf::Deg2Rad * std::sqrt(Random01());
        const float phi = Random01() * Mathf::PI * 2.0f;
        dir = {std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta)};
        // The square root makes the disc evenly filled, since half the radius holds a quarter of
        // the area. Reusing phi starts a particle on the side it leans towards.
        const float r = shapeRadius * std::sqrt(Random01());
        offset = {r * std::cos(phi), r * std::sin(phi), 0.0f};
    }
    const float speed = startSpeed + startSpeedRandom * Random01();
    // World-space particles are converted once, here, so moving the object later doesn't drag them
    // along. Local ones stay in object space and are converted when read, in WorldPosition.
    if (simulationSpace == ParticleSimulationSpace::World && transform()) {
        p.position = transform()->TransformPoint(offset);
        p.velocity = transform()->TransformDirection(dir) * speed;
    } else {
        p.position = offset;
        p.velocity = dir * speed;
    }
    // The floor keeps age / lifetime from dividing by zero in CurrentSize and CurrentColor.
    p.lifetime = Mathf::Max(0.001f, startLifetime + startLifetimeRandom * Random01());
    p.size = startSize + startSizeRandom * Random01();
    p.color = startColor;
    p.rotation = Random01() * 360.0f;
    s_.particles.push_back(p);
}

// Live particles move first and new ones spawn afterwards, so a fresh particle starts at age 0 and
// first moves in the next step. The negated test also turns away a NaN dt.
void ParticleSystem::Simulate(float dt) {
    if (s_.paused || !(dt > 0.0f)) return;

    // Move and age the live particles.
    Vector3 gravity = Vector3(0.0f, -kGravity * gravityModifier, 0.0f);
    // Local particles are integrated in object axes, so gravity is turned into them to keep
    // pulling down in the world.
    if (simulationSpace == ParticleSimulationSpace::Local && transform())
        gravity = transform()->InverseTransformDirection(gravity);
    // Drag 2 with dt 0.1 keeps 0.8 of the velocity. Drag 20 would give -1 and reverse the motion,
    // hence the floor at zero.
    const float keep = Mathf::Max(0.0f, 1.0f - drag * dt);
    auto& ps = s_.particles;
    for (Particle& p : ps) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
    }
    ps.erase(std::remove_if(ps.begin(), ps.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
             ps.end());

    // Emit for this step of the cycle (the start delay first).
    float left = dt;
    // Only the time beyond the delay reaches emission: 0.3 s of delay in a 0.5 s step leaves 0.2
    // s.
    if (s_.emitting && s_.delayLeft > 0.0f) {
        const float wait = Mathf::Min(s_.delayLeft, left);
        s_.delayLeft -= wait;
        left -= wait;
    }
    if (s_.burstDone.size() != bursts.size())
        s_.burstDone.resize(bursts.size(), 0);  // bursts edited while playing
    // A minimum length lets each pass below use up some time even if duration is zero or negative.
    const float cycle = Mathf::Max(duration, 0.01f);
    // Each pass covers the step up to the cycle's end, and a looping system carries the rest over:
    // duration 1 and 2.5 s left take passes of 1, 1 and 0.5. Time beyond the wrap limit is
    // dropped.
    for (int wraps = 0; s_.emitting && left > 0.0f && wraps < kMaxWrapsPerStep; ++wraps) {
        const float t0 = s_.time;
        const float t1 = Mathf::Min(t0 + left, cycle);
        // The fraction is carried between steps so low rates still emit: 10 per second at 0.016 s
        // adds 0.16, and the seventh step reaches 1.12, spawns one and keeps 0.12.
        s_.emitCarry += Mathf::Max(0.0f, emissionRate) * (t1 - t0);
        const int n = static_cast<int>(s_.emitCarry);
        s_.emitCarry -= static_cast<float>(n);
        for (int i = 0; i < n; ++i) SpawnOne();
        for (size_t b = 0; b < bursts.size(); ++b) {
            const ParticleBurst& burst = bursts[b];
            int& done = s_.burstDone[b];
            // done counts this cycle's firings and so gives the next due time. With time 0,
            // interval 0.5 and t1 0.6 it fires at 0 and 0.5. Zero or negative cycles repeat until
            // the cycle ends, and the interval floor keeps this loop finite.
            while ((burst.cycles <= 0 || done < burst.cycles) &&
                   burst.time + static_cast<float>(done) * Mathf::Max(burst.interval, 0.001f) <= t1) {
                for (int i = 0; i < burst.count; ++i) SpawnOne();
                ++done;
            }
        }
        left -= t1 - t0;
        s_.time = t1;
        if (s_.time >= cycle) {
            if (loop) {
                s_.time = 0.0f;
                // Without this reset a limited burst would fire only in the first cycle.
                std::fill(s_.burstDone.begin(), s_.burstDone.end(), 0);
            } else {
                s_.emitting = false;
            }
        }
    }
    if (s_.playing && !s_.emitting && ps.empty()) Finish();
}

// Reached from Stop or Simulate once nothing is emitting or alive. playing is cleared before the
// stop action, so both callers' checks keep the action from running again until the system is
// restarted.
void ParticleSystem::Finish() {
    s_.playing = false;
    GameObject* go = gameObject();
    if (!go) return;
    switch (stopAction) {
        case ParticleStopAction::Destroy:
            Destroy(go);
            break;
        case ParticleStopAction::Disable:
            go->SetActive(false);
            break;
        case ParticleStopAction::None:
            break;
    }
}

// The over-life factor scales the particle's own size: from 1 to 0, a particle of size 4 at half
// its life measures 2.
float ParticleSystem::CurrentSize(const Particle& p) const {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    return p.size * (sizeAtStart + (sizeAtEnd - sizeAtStart) * t);
}

Color ParticleSystem::CurrentColor(const Particle& p) const {
    const float t = Mathf::Clamp01(p.age / p.lifetime);
    return p.color * (colorAtStart + (colorAtEnd - colorAtStart) * t);
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    if (simulationSpace == ParticleSimulationSpace::Local && transform())
        return transform()->TransformPoint(p.position);
    return p.position;
}

Bounds ParticleSystem::bounds() const {
    const auto& ps = s_.particles;
    // With no particles the box has zero size and sits at the object.
    if (ps.empty()) return Bounds(transform() ? transform()->position() : kVec3Zero, kVec3Zero);
    Vector3 lo = WorldPosition(ps[0]), hi = lo;
    float biggest = 0.0f;
    for (const Particle& p : ps) {
        const Vector3 w = WorldPosition(p);
        lo = Min(lo, w), hi = Max(hi, w);
        biggest = Mathf::Max(biggest, CurrentSize(p));
    }
    Bounds b = Bounds::FromMinMax(lo, hi);
    // Positions mark only the centres, so the box grows by the largest current size to take in
    // particles at its edge.
    b.Expand(biggest);
    return b;
}

REFLECT_DEFINE(ParticleSystem)

}  // namespace engine
