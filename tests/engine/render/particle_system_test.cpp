// ParticleSystem simulated in game time: counts from rate and bursts, lifetimes, looping, stop, pause with
// the game, gravity, the particle cap, and one-shot effects that remove themselves.
#include <gtest/gtest.h>

#include "engine/core.h"
#include "engine/render/particle_system.h"
#include "support/test_support.h"

using namespace engine;

namespace {

// Drives ParticleSystem in two ways: through the engine, in steps of this length, or directly with
// Emit() and Simulate() where a test needs particles without Play(). Make() hands out idle
// systems, so a test can set every field before emission starts. Counts that depend on how a
// continuous rate falls across frames are checked to within one, while bursts and the cap are
// checked exactly.
constexpr float kFrame = 1.0f / 60.0f;

class ParticleSystemTest : public ::testing::Test {
protected:
    // A system that does not play on its own (set up before it wakes), so each test starts it itself.
    ParticleSystem* Make(const std::string& name = "Effect") {
        engine.BeginBatch();
        GameObject* g = GameObject::Create(name);
        auto* ps = g->AddComponent<ParticleSystem>();
        // Has to be set inside the batch: a system added outside one is already playing when
        // AddComponent returns, as PlaysOnAwakeAndRunsInGameTime shows.
        ps->playOnAwake = false;
        engine.EndBatch();
        return ps;
    }
    testing_support::LogCapture log;
    Engine engine;
};

TEST_F(ParticleSystemTest, RateEmitsThatManyPerSecondAndLifetimeCapsTheCount) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 20.0f;
    ps->startLifetime = 0.5f;
    ps->duration = 10.0f;
    ps->Play();
    engine.RunFor(0.25f, kFrame);
    // 20 per second for 0.25 s gives 5.
    EXPECT_NEAR(ps->particleCount(), 5, 1);
    // Brings the total to 1.25 s, past the 0.5 s lifetime but well inside the 10 s cycle, so
    // births and deaths balance at 20 x 0.5.
    engine.RunFor(1.0f, kFrame);
    // Steady state: rate x lifetime alive at once.
    EXPECT_NEAR(ps->particleCount(), 10, 1);
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_TRUE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, BurstsFireAtTheirTimeAndRepeatPerCycle) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 0.0f;
    // Longer than the whole test, so no particle dies and the count equals everything emitted so
    // far.
    ps->startLifetime = 10.0f;
    ps->duration = 1.0f;
    ps->loop = true;
    // The values are time, count, repeats and interval: the second burst emits 5 particles twice,
    // at 0.5 s and 0.6 s.
    ps->bursts = {ParticleBurst{0.0f, 30, 1, 0.01f}, ParticleBurst{0.5f, 5, 2, 0.1f}};
    ps->Play();
    engine.Step(kFrame);
    EXPECT_EQ(ps->particleCount(), 30);
    // Stops at about 0.47 s, just short of the second burst.
    engine.RunFor(0.45f, kFrame);
    EXPECT_EQ(ps->particleCount(), 30);
    engine.RunFor(0.2f, kFrame);  // 0.5 s and 0.6 s
    // 30 + 2 x 5.
    EXPECT_EQ(ps->particleCount(), 40);
    // Ends at about 1.07 s, after the 1 s cycle has wrapped but before its 0.5 s burst: 40 + 30 =
    // 70.
    engine.RunFor(0.4f, kFrame);  // next cycle: the first burst again
    EXPECT_EQ(ps->particleCount(), 70);
}

TEST_F(ParticleSystemTest, OneShotWithDestroyRemovesItsObjectWhenTheLastParticleDies) {
    ParticleSystem* ps = Make("Explosion");
    ps->loop = false;
    ps->duration = 0.2f;
    ps->emissionRate = 0.0f;
    ps->bursts = {ParticleBurst{0.0f, 12}};
    ps->startLifetime = 0.5f;
    ps->stopAction = ParticleStopAction::Destroy;
    // The Ref turns false once the object is destroyed, so it can still be tested at the end, when
    // ps no longer can.
    Ref<GameObject> object = ps->gameObject();
    ps->Play();
    engine.Step(kFrame);
    EXPECT_EQ(ps->particleCount(), 12);
    // About 0.32 s in: past the 0.2 s cycle, short of the 0.5 s lifetime.
    engine.RunFor(0.3f, kFrame);
    EXPECT_FALSE(ps->isEmitting());  // the cycle ended
    EXPECT_TRUE(ps->isPlaying());    // but its particles still live
    EXPECT_TRUE(object);
    engine.RunFor(0.4f, kFrame);
    EXPECT_FALSE(object);
    EXPECT_EQ(GameObject::Find("Explosion"), nullptr);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndDisableActionDeactivates) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 50.0f;
    ps->startLifetime = 0.3f;
    ps->stopAction = ParticleStopAction::Disable;
    ps->Play();
    engine.RunFor(0.5f, kFrame);
    const int before = ps->particleCount();
    EXPECT_GT(before, 0);
    // Stopping ends emission at once but lets living particles finish, so the system is still
    // playing on the next lines.
    ps->Stop();
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying());
    engine.RunFor(0.1f, kFrame);
    EXPECT_LE(ps->particleCount(), before);
    // 0.4 s since Stop() exceeds the 0.3 s lifetime. Disable leaves the object in existence, so ps
    // may still be read.
    engine.RunFor(0.3f, kFrame);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->gameObject()->activeSelf());
}

TEST_F(ParticleSystemTest, PlaysOnAwakeAndRunsInGameTime) {
    GameObject* g = GameObject::Create("Smoke");
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->emissionRate = 10.0f;
    // No particle dies during the test, so a constant count means that time stood still.
    ps->startLifetime = 100.0f;
    EXPECT_TRUE(ps->isPlaying());
    engine.RunFor(1.0f, kFrame);
    const int count = ps->particleCount();
    EXPECT_NEAR(count, 10, 1);
    Time::SetTimeScale(0.0f);
    engine.RunFor(1.0f, kFrame);
    EXPECT_EQ(ps->particleCount(), count);
    // With the scale still at 0, the system now follows real time and gains another 10 in the next
    // second.
    ps->useUnscaledTime = true;
    engine.RunFor(1.0f, kFrame);
    EXPECT_NEAR(ps->particleCount(), count + 10, 1);
    // The scale is static state, so it is put back before other code runs with it.
    Time::SetTimeScale(1.0f);
}

TEST_F(ParticleSystemTest, GravitySpeedAndWorldSpace) {
    ParticleSystem* ps = Make();
    ps->transform()->SetPosition({0, 10, 0});
    ps->simulationSpace = ParticleSimulationSpace::World;
    ps->shape = ParticleShape::Cone;
    // With no angle and no radius the cone shrinks to a single line, which makes the particle's
    // path predictable.
    ps->shapeAngle = 0.0f;
    ps->shapeRadius = 0.0f;
    ps->startSpeed = 2.0f;
    ps->gravityModifier = 1.0f;
    ps->startLifetime = 5.0f;
    ps->Emit(1);
    ASSERT_EQ(ps->particleCount(), 1);
    ps->Simulate(1.0f);
    const Particle& p = ps->particles().front();
    EXPECT_NEAR(p.position.z, 2.0f, 1e-3f);  // along the object's forward
    EXPECT_NEAR(p.velocity.y, -9.81f, 1e-3f);
    // Needs gravity added to the velocity before the move, with the second taken as one step: 10 -
    // 9.81 = 0.19. Exact free fall would drop only about 4.9.
    EXPECT_LT(p.position.y, 10.0f - 9.0f);
    // Moving the emitter does not drag world-space particles along.
    const Vector3 before = ps->WorldPosition(p);
    ps->transform()->SetPosition({50, 10, 0});
    EXPECT_EQ(ps->WorldPosition(ps->particles().front()), before);
}

TEST_F(ParticleSystemTest, SizeAndColourOverLifetime) {
    ParticleSystem* ps = Make();
    ps->startSize = 2.0f;
    ps->startLifetime = 1.0f;
    ps->startColor = Color(1, 0.5f, 0, 1);
    ps->sizeAtStart = 0.5f;
    ps->sizeAtEnd = 2.0f;
    ps->colorAtEnd = Color(1, 1, 1, 0);
    ps->Emit(1);
    // A copy, so changing its age below leaves the system's own particle alone.
    Particle p = ps->particles().front();
    EXPECT_FLOAT_EQ(ps->CurrentSize(p), 1.0f);
    p.age = 0.5f;
    // Halfway between 0.5 and 2 the factor is 1.25, times the start size of 2.
    EXPECT_FLOAT_EQ(ps->CurrentSize(p), 2.5f);
    EXPECT_NEAR(ps->CurrentColor(p).a, 0.5f, 1e-5f);
    // The lifetime colour multiplies the start colour: 0.5 x 1. Blending towards white would give
    // 0.75.
    EXPECT_NEAR(ps->CurrentColor(p).g, 0.5f, 1e-5f);
}

TEST_F(ParticleSystemTest, CapAndClear) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 25;
    ps->startLifetime = 10.0f;
    // Asks for four times the cap; the surplus is dropped.
    ps->Emit(100);
    EXPECT_EQ(ps->particleCount(), 25);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SameSetupGivesTheSameParticles) {
    const auto run = [&](const std::string& name) {
        ParticleSystem* ps = Make(name);
        ps->randomSeed = 7;
        ps->shape = ParticleShape::Sphere;
        ps->startSpeedRandom = 3.0f;
        ps->Emit(5);
        ps->Simulate(0.5f);
        // The lambda returns the list by value, so each result is independent of its system.
        return ps->particles();
    };
    const auto a = run("A"), b = run("B");
    ASSERT_EQ(a.size(), b.size());
    // Positions must match exactly, so neither the name nor the earlier run may influence the
    // random sequence.
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
}

TEST_F(ParticleSystemTest, ACopyStartsWithoutTheOriginalsParticles) {
    ParticleSystem* ps = Make("Sparks");
    ps->startLifetime = 10.0f;
    ps->Emit(8);
    GameObject* copy = Instantiate(*ps->gameObject());
    auto* pc = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(pc, nullptr);
    // Settings are copied, but the 8 living particles stay with the original.
    EXPECT_EQ(pc->particleCount(), 0);
    EXPECT_FLOAT_EQ(pc->startLifetime, 10.0f);
}

}  // namespace
