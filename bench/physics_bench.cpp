// Physics step costs: one fixed step with 100, 500 and 1000 props (asleep and awake) and with 16, 64 and 128
// wheeled cars driving. Every figure runs beside the same scene built on bare Bullet in the same program
// (same shapes, masses, sleeping thresholds and solver), one step of each per iteration, and the engine
// layer's overhead is reported as a counter: "x_bare" = engine step time / bare Bullet step time.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core.h"
#include "engine/physics/physics.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kStep = 0.02f;
// This is the full edge length. Bullet's btBoxShape takes half extents, so the bare scene halves
// it.
constexpr float kPropSize = 0.5f;
constexpr float kPropSpacing = 1.5f;
constexpr float kCarSpacing = 12.0f;

// Props on a square grid, resting on the ground.
Vector3 PropPosition(int i, int count) {
    // Finds the smallest square grid that holds count: 500 props give side 23, since 22 * 22 = 484
    // is too few and 23 * 23 = 529 is enough.
    int side = 1;
    while (side * side < count) ++side;
    const float half = (side - 1) * kPropSpacing * 0.5f;
    // The integer division i / side picks the row and i % side the column. For 500 props half is
    // 16.5, so prop 0 stands at x = z = -16.5. The height of half an edge puts the bottom face on
    // the ground at y = 0, and the 1.5 spacing leaves a gap of 1 m, so props never start in
    // contact.
    return {(i % side) * kPropSpacing - half, kPropSize * 0.5f, (i / side) * kPropSpacing - half};
}

Vector3 CarPosition(int i, int count) {
    int side = 1;
    while (side * side < count) ++side;
    const float half = (side - 1) * kCarSpacing * 0.5f;
    // The height is that of the car's root, which is also the height of its wheel mounts in both
    // scenes.
    return {(i % side) * kCarSpacing - half, 0.6f, (i / side) * kCarSpacing - half};
}

// ---- The bare Bullet scenes ------------------------------------------------------------------------------

struct BareWorld {
    // Declaration order matters: world keeps pointers to the four objects above it, so they must
    // be built before it and destroyed after it. In the same way shapes outlive bodies, and
    // raycasters outlive the vehicles that use them.
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape groundShape{btVector3(500.0f, 0.5f, 500.0f)};
    std::unique_ptr<btRigidBody> ground;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btDefaultVehicleRaycaster>> raycasters;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;

    BareWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Limits the per-step bounding box update to active bodies. Left on, sleeping props would
        // still cost time in each step.
        world.setForceUpdateAllAabbs(false);
        btRigidBody::btRigidBodyConstructionInfo ci(0.0f, nullptr, &groundShape);
        ground = std::make_unique<btRigidBody>(ci);
        // The box is 1 m thick, so a centre at -0.5 puts its top face at y = 0. The pose is set
        // before the body is added because a static body's bounding box is not refreshed by later
        // steps here.
        ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
        ground->setFriction(0.6f);
        world.addRigidBody(ground.get());
    }
    ~BareWorld() {
        // The world holds raw pointers, and the bodies and vehicles are destroyed before it.
        // Everything is taken out here so that its own destructor finds no freed objects.
        for (auto& v : vehicles) world.removeAction(v.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeRigidBody(ground.get());
    }
    // Builds a dynamic body without a motion state, so its pose is written straight to the body
    // before it enters the world. The returned pointer is owned by bodies and stays valid when
    // that vector grows.
    btRigidBody* AddBody(btCollisionShape* shape, float mass, const btVector3& at) {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, shape, inertia);
        bodies.push_back(std::make_unique<btRigidBody>(ci));
        btRigidBody* b = bodies.back().get();
        b->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        b->setSleepingThresholds(0.15f, 0.2f);
        b->setFriction(0.6f);
        // Bullet multiplies angular velocity by (1 - damping)^dt in each step. This value turns
        // that factor into 1 / (1 + 0.05 * dt): with a step of 0.02 the damping is about 0.0488
        // and each step keeps 1 / 1.001 of the spin.
        b->setDamping(0.0f, 1.0f - std::pow(1.0f / (1.0f + 0.05f * kStep), 1.0f / kStep));
        world.addRigidBody(b);
        return b;
    }
    void AddProps(int count) {
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(kPropSize, kPropSize, kPropSize) * 0.5f));
        for (int i = 0; i < count; ++i) {
            const Vector3 p = PropPosition(i, count);
            AddBody(shapes.back().get(), 10.0f, btVector3(p.x, p.y, p.z));
        }
    }
    void AddCars(int count) {
        // As the engine builds them: the shell box's centre is the centre of mass, 0.6 m above the
        // hardpoints.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.9f, 0.3f, 2.0f)));
        for (int i = 0; i < count; ++i) {
            const Vector3 p = CarPosition(i, count);
            // The chassis centre ends up at y = 1.2, and the corners at -0.6 bring the hardpoints
            // back to 0.6, level with the engine scene's wheels.
            btRigidBody* chassis = AddBody(shapes.back().get(), 1500.0f, btVector3(p.x, p.y + 0.6f, p.z));
            raycasters.push_back(std::make_unique<btDefaultVehicleRaycaster>(&world));
            btRaycastVehicle::btVehicleTuning tuning;
            vehicles.push_back(std::make_unique<btRaycastVehicle>(tuning, chassis, raycasters.back().get()));
            btRaycastVehicle& v = *vehicles.back();
            // Axis indices for right, up and forward: x, y and z. The corners with positive z are
            // therefore the front wheels.
            v.setCoordinateSystem(0, 1, 2);
            const btVector3 corners[4] = {
                {-0.8f, -0.6f, 1.3f}, {0.8f, -0.6f, 1.3f}, {-0.8f, -0.6f, -1.3f}, {0.8f, -0.6f, -1.3f}};
            for (int w = 0; w < 4; ++w) {
                btWheelInfo& info = v.addWheel(corners[w], btVector3(0, -1, 0), btVector3(-1, 0, 0), 0.15f,
                                               0.35f, tuning, w < 2);
                // Bullet multiplies stiffness and damping by the chassis mass, so dividing by 1500
                // yields a spring of 35000 N/m. Each wheel carries about 3679 N at rest, which
                // compresses it by roughly 0.105 m of its 0.15 m rest length.
                info.m_suspensionStiffness = 35000.0f / 1500.0f;
                info.m_wheelsDampingCompression = info.m_wheelsDampingRelaxation = 4500.0f / 1500.0f;
                info.m_frictionSlip = 1.0f;
                info.m_rollInfluence = 0.1f;
                // Twenty times the weight of the whole car per wheel, about 294 kN, which keeps
                // the force clamp out of play in normal driving.
                info.m_maxSuspensionForce = 1500.0f * 9.81f * 20.0f;
            }
            world.addAction(&v);
        }
    }
    void Drive(float torque, float steerDegrees) {
        for (auto& v : vehicles) {
            // Bullet wants a force at the contact, so torque is divided by the wheel radius: 150 /
            // 0.35 is about 429 N on each rear wheel. Force and steering stay set on the wheels,
            // so one call lasts for all later steps.
            v->applyEngineForce(torque / 0.35f, 2);
            v->applyEngineForce(torque / 0.35f, 3);
            v->setSteeringValue(steerDegrees * Mathf::Deg2Rad, 0);
            v->setSteeringValue(steerDegrees * Mathf::Deg2Rad, 1);
        }
    }
    void WakeAll() {
        for (auto& b : bodies) b->activate(true);
    }
    // Zero substeps selects Bullet's variable step mode: each call advances exactly one step of
    // kStep, with no time left over for the next call.
    void Step() { world.stepSimulation(kStep, 0, kStep); }
};

// ---- The same scenes on the engine -------------------------------------------------------------------

struct EngineScene {
    Engine engine;
    std::vector<Rigidbody*> bodies;
    std::vector<WheelCollider*> wheels;

    EngineScene() {
        Debug::SetEcho(false);
        GameObject* ground = GameObject::Create("Ground");
        ground->AddComponent<BoxCollider>()->SetSize({1000.0f, 1.0f, 1000.0f});
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
    }
    void AddProps(int count) {
        for (int i = 0; i < count; ++i) {
            GameObject* g = GameObject::Create("Prop");
            g->transform()->SetPosition(PropPosition(i, count));
            g->AddComponent<BoxCollider>()->SetSize(Vector3(kPropSize));
            auto* rb = g->AddComponent<Rigidbody>();
            // Only the mass is set here. Friction, damping and sleep thresholds stay at the
            // engine's defaults, and the explicit values in BareWorld::AddBody have to match them
            // for the ratio to mean anything.
            rb->SetMass(10.0f);
            bodies.push_back(rb);
        }
    }
    void AddCars(int count) {
        // Front pair first, then rear pair: Drive relies on this order.
        const Vector3 corners[4] = {{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
        for (int i = 0; i < count; ++i) {
            GameObject* car = GameObject::Create("Car");
            car->transform()->SetPosition(CarPosition(i, count));
            GameObject* shell = GameObject::Create("Shell", car);
            shell->transform()->SetLocalPosition({0.0f, 0.6f, 0.0f});
            shell->AddComponent<BoxCollider>()->SetSize({1.8f, 0.6f, 4.0f});
            for (const Vector3& c : corners) {
                GameObject* w = GameObject::Create("Wheel", car);
                w->transform()->SetLocalPosition(c);
                auto* wheel = w->AddComponent<WheelCollider>();
                wheel->radius = 0.35f;
                wheel->suspensionDistance = 0.3f;
                wheels.push_back(wheel);
            }
            auto* rb = car->AddComponent<Rigidbody>();
            rb->SetMass(1500.0f);
            bodies.push_back(rb);
        }
    }
    void Drive(float torque, float steerDegrees) {
        for (size_t i = 0; i < wheels.size(); ++i) {
            // Wheels are appended four per car, so the remainder is the corner: wheel 6 is slot 2
            // of the second car, a rear wheel that takes torque.
            const size_t slot = i % 4;
            if (slot >= 2) wheels[i]->motorTorque = torque;
            if (slot < 2) wheels[i]->steerAngle = steerDegrees;
        }
    }
    void WakeAll() {
        for (Rigidbody* rb : bodies) rb->WakeUp();
    }
    void Step() { engine.Step(kStep); }
};

// Times one step of each per iteration; the engine's time is the benchmark's time.
template <class Before>
void Measure(benchmark::State& state, EngineScene& scene, BareWorld& bare, Before&& before) {
    double engineSeconds = 0.0, bareSeconds = 0.0;
    for (auto _ : state) {
        // Runs before the first clock reading, so waking the bodies is not charged to either side.
        before();
        const auto t0 = Clock::now();
        scene.Step();
        const auto t1 = Clock::now();
        bare.Step();
        const auto t2 = Clock::now();
        const double e = std::chrono::duration<double>(t1 - t0).count();
        engineSeconds += e;
        bareSeconds += std::chrono::duration<double>(t2 - t1).count();
        // Needed in each iteration because the benchmarks are registered with UseManualTime; the
        // bare step that follows would otherwise count too.
        state.SetIterationTime(e);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_us"] = engineSeconds / n * 1e6;
    state.counters["bare_us"] = bareSeconds / n * 1e6;
    state.counters["x_bare"] = bareSeconds > 0.0 ? engineSeconds / bareSeconds : 0.0;
    // Read once after the loop, so it tells the state after the last step, not an average.
    state.counters["awake"] = Physics::awakeBodyCount();
}

void BM_PropsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool awake = state.range(1) != 0;
    EngineScene scene;
    scene.AddProps(count);
    BareWorld bare;
    bare.AddProps(count);
    // Let both settle on the ground and fall asleep.
    for (int i = 0; i < 200; ++i) {
        // 200 steps of 0.02 s are 4 s, longer than the 2 s that Bullet by default requires a body
        // to stay below its thresholds before it sleeps.
        scene.Step();
        bare.Step();
    }
    if (awake) {
        Measure(state, scene, bare, [&] {
            // Repeated before each step, since resting props would drop off to sleep again during
            // a long run.
            scene.WakeAll();
            bare.WakeAll();
        });
    } else {
        Measure(state, scene, bare, [] {});
    }
}
BENCHMARK(BM_PropsStep)
    ->ArgNames({"props", "awake"})
    ->ArgsProduct({{100, 500, 1000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

void BM_CarsStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    EngineScene scene;
    scene.AddCars(count);
    BareWorld bare;
    bare.AddCars(count);
    // One second is shorter than Bullet's default sleep delay of 2 s, so the bare chassis are
    // still awake when the drive force arrives.
    for (int i = 0; i < 50; ++i) {  // onto their springs
        scene.Step();
        bare.Step();
    }
    // Driving in wide circles, each on its own patch of ground.
    scene.Drive(150.0f, 15.0f);
    bare.Drive(150.0f, 15.0f);
    // A further second brings the cars up to motion before timing starts.
    for (int i = 0; i < 50; ++i) {
        scene.Step();
        bare.Step();
    }
    Measure(state, scene, bare, [] {});
}
BENCHMARK(BM_CarsStep)
    ->ArgName("cars")
    ->Arg(16)
    ->Arg(64)
    ->Arg(128)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
