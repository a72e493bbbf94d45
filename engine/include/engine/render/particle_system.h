// ParticleSystem: camera-facing billboards emitted at a rate and in bursts, each living for a while, moving
// with a start speed and gravity, changing size and colour over its life. Simulated in game time in Update
// (headless too); drawn by the render system with the "Particle" shader. One-shot effects can remove their
// object when done (stopAction = Destroy).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/reflection.h"
#include "engine/render/renderer.h"

namespace engine {

// `count` particles at `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0.0f;  // seconds from the start of the cycle
    int count = 10;
    int cycles = 1;          // how many times (0 = every interval while playing)
    float interval = 0.01f;  // seconds between repeats
};

enum class ParticleShape {
    Sphere,  // random directions from within shapeRadius of the centre
    Cone,    // around the object's forward (+Z), up to shapeAngle degrees off it
};
REFLECT_ENUM(ParticleShape, Sphere, Cone)

enum class ParticleSimulationSpace { Local, World };
REFLECT_ENUM(ParticleSimulationSpace, Local, World)

enum class ParticleStopAction { None, Disable, Destroy };
REFLECT_ENUM(ParticleStopAction, None, Disable, Destroy)

struct Particle {
    Vector3 position{0.0f};  // in the simulation space
    Vector3 velocity{0.0f};  // metres per second
    float age = 0.0f;        // seconds
    float lifetime = 1.0f;   // seconds
    float size = 1.0f;       // metres at birth
    Color color{1.0f};       // at birth
    float rotation = 0.0f;   // degrees about the view axis
};

class ParticleSystem : public Renderer {
public:
    ParticleSystem() = default;
    // A copy has the settings, not the live particles (it starts fresh).
    ParticleSystem(const ParticleSystem& other) = default;

    // ---- main
    float duration = 5.0f;  // seconds of one cycle
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0.0f;           // seconds before the first emission
    float startLifetime = 5.0f;        // seconds
    float startLifetimeRandom = 0.0f;  // plus up to this many seconds at random
    float startSpeed = 5.0f;           // metres per second
    float startSpeedRandom = 0.0f;     // plus up to this at random
    float startSize = 1.0f;            // metres
    float startSizeRandom = 0.0f;      // plus up to this at random
    Color startColor{1.0f};
    float gravityModifier = 0.0f;  // times the world's gravity (9.81 m/s² down)
    float drag = 0.0f;             // fraction of speed lost per second
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    ParticleStopAction stopAction = ParticleStopAction::None;
    bool useUnscaledTime = false;
    uint32_t randomSeed = 0;  // 0: derived from the object, so runs repeat

    // ---- emission
    float emissionRate = 10.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // ---- shape
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25.0f;  // degrees (cone)
    float shapeRadius = 0.1f;  // metres

    // ---- over the lifetime (interpolated linearly from birth to death)
    float sizeAtStart = 1.0f;  // size multiplier at birth
    float sizeAtEnd = 1.0f;    // size multiplier at death
    Color colorAtStart{1.0f};  // colour multiplier at birth
    Color colorAtEnd{1.0f};    // colour multiplier at death (alpha 0 fades out)

    // ---- control
    void Play();   // starts (or restarts a finished) cycle; a paused system resumes
    void Stop();   // stops emitting; live particles finish their lives
    void Clear();  // removes every live particle
    void Pause();
    void Emit(int count);  // that many particles now, even when stopped
    // Advances the simulation by `seconds` (Update does this every frame with the frame's delta time).
    void Simulate(float seconds);

    // Playing from Play until emission is over (stopped, or the cycle ended without looping) and the last
    // particle has died.
    bool isPlaying() const { return s_.playing; }
    bool isEmitting() const { return s_.emitting; }
    bool isPaused() const { return s_.paused; }
    bool isStopped() const { return !s_.playing && !s_.paused; }
    int particleCount() const { return static_cast<int>(s_.particles.size()); }
    float time() const { return s_.time; }  // seconds into the current cycle
    const std::vector<Particle>& particles() const { return s_.particles; }

    // Size and colour of a particle now (start values through the over-lifetime multipliers).
    float CurrentSize(const Particle& p) const;
    Color CurrentColor(const Particle& p) const;
    // A particle's position in world space.
    Vector3 WorldPosition(const Particle& p) const;

    Bounds bounds() const override;

    void Awake() override;
    void Update() override;

protected:
    std::shared_ptr<Material> DefaultMaterial() const override;

private:
    float Random01();
    void SpawnOne();
    void Finish();

    // What the simulation is doing now; a copied system starts from a fresh state.
    struct State {
        std::vector<Particle> particles;
        float time = 0.0f;           // seconds into the cycle
        float delayLeft = 0.0f;      // seconds of startDelay still to wait
        float emitCarry = 0.0f;      // fractional particles owed by the rate
        std::vector<int> burstDone;  // repeats of each burst done in this cycle
        bool playing = false, emitting = false, paused = false;
        uint32_t rng = 0;
        State() = default;
        State(const State&) {}
        State& operator=(const State&) { return *this = State(); }
        State& operator=(State&&) = default;
    };
    State s_;
};

REFLECT_OUT_OF_LINE(ParticleSystem, BASE(Renderer), FIELD(duration), FIELD(loop), FIELD(playOnAwake),
                    FIELD(startDelay), FIELD(startLifetime), FIELD(startSpeed), FIELD(startSize),
                    FIELD(startColor), FIELD(gravityModifier), FIELD(maxParticles), FIELD(simulationSpace),
                    FIELD(stopAction), FIELD(emissionRate), FIELD(shape), FIELD(shapeAngle),
                    FIELD(shapeRadius), FIELD(sizeAtStart), FIELD(sizeAtEnd), FIELD(colorAtStart),
                    FIELD(colorAtEnd), PROP_RO(isPlaying, [](Self& p) { return p.isPlaying(); }),
                    PROP_RO(particleCount, [](Self& p) { return p.particleCount(); }), OP(Play), OP(Stop),
                    OP(Clear), OP(Pause), OP(Emit))

}  // namespace engine
