// City life: one frame of the generated city without drawing, with its pedestrians walking (pooled
// pedestrians on the procedural rig, strolling on their navigation agents), traffic cars driving on the road
// graph and street props standing frozen until touched, at the population spawner's caps (8 pedestrians,
// 8 spawned vehicles beside 32 of ambient traffic) and at raised caps up to 1024 pedestrians. Beside each
// figure runs the same population on the bare libraries in the same program: a dtCrowd on a copy of the
// city's tiles, a Bullet world with a kinematic capsule per pedestrian moved to its crowd position, a
// kinematic compound per prop, and raycast vehicles with fixed controls. "x_bare" = engine frame / bare
// frame; "us_per_ped" = engine frame time per pedestrian, to read the growth.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "bare_city.h"
#include "engine/anim/rig_poser.h"
#include "engine/core.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_builder.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/src/nav/nav_mesh_tiles.h"
#include "game/city/ai_contoller.h"
#include "game/city/ambient_kinematic_body.h"
#include "game/city/create_ai.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_pool.h"
#include "scenes/city/city_builder.h"
#include "scenes/city/city_generator.h"
#include "scenes/city/pedestrian_prefab.h"

using namespace engine;

namespace {

using namespace bare_city;

// ---- The city with its life on the engine ---------------------------------------------------------------

struct CityLife {
    Engine engine;
    std::shared_ptr<scenes::CityLayout> layout;
    scenes::CityObjects city;
    GameObject* host = nullptr;
    int pedestrians = 0, cars = 0, props = 0, bareStatics = 0;
    std::vector<RigPoser*> rigs;
    int Posed() const {
        int n = 0;
        for (const RigPoser* r : rigs) n += r->posedLastFrame() ? 1 : 0;
        return n;
    }

    CityLife(int walkers, int vehicles, int extraProps, bool statics, Bare& bare) {
        Debug::SetEcho(false);
        Random::InitState(5);
        layout = std::make_shared<scenes::CityLayout>(scenes::GenerateCityLayout(scenes::DefaultCityDef()));
        city = scenes::BuildCity(*layout);
        engine.Step(0.0f);
        NavMesh::Build();
        bare.CopyMesh();
        if (statics) bareStatics = bare.CopyStatics();
        const Vector3 start = layout->playerStart.position;

        // The player's marker with the budget and the spawner, its caps already met.
        host = GameObject::Create("MinimapPlayer");
        host->transform()->SetPosition(start);
        auto* budget = host->AddComponent<AIContoller>();
        auto* spawner = host->AddComponent<CreateAI>();
        budget->createAI = spawner;
        budget->maxHumans = walkers;
        budget->maxVehicles = vehicles;
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition(start + Vector3(0.0f, 30.0f, -40.0f));
        eye->transform()->LookAt(start);
        eye->AddComponent<Camera>()->farClipPlane = 1500.0f;

        scenes::IgnoreNpcLayerContacts();
        GameObject* pool = GameObject::Create("Pedestrians");
        for (int i = 0; i < walkers; ++i) {
            GameObject* p = scenes::MakePooledPedestrian(scenes::DefaultPedestrianDef(i), pool);
            budget->humansPrefabs.emplace_back(p);
            const Vector3 at = WalkPoint(start);
            p->transform()->SetPosition(at);
            p->SetActive(true);
            rigs.push_back(p->GetComponent<RigPoser>());
            bare.AddWalker(at, WalkPoint(start));
        }
        budget->currentHumans = walkers;

        auto* traffic = GameObject::Create("Traffic")->AddComponent<pkg::TrafficPool>();
        traffic->prefabs = {pkg::MakeTrafficCarPrefab()};
        traffic->capacity = vehicles;
        std::vector<pkg::RoadNode*> nodes;
        for (size_t i = 0; i < layout->nodes.size(); ++i)
            if (layout->nodes[i].segment >= 0 && city.nodes[i]) nodes.push_back(city.nodes[i].get());
        for (size_t i = 0; traffic->activeCount() < vehicles && i < nodes.size() * 4; ++i)
            if (pkg::TrafficCarDriver* car = traffic->Spawn(*nodes[(i * 7) % nodes.size()])) {
                const Vector3 at = car->transform()->position();
                bare.AddCar(Vector3(at.x, 0.0f, at.z), car->transform()->eulerAngles().y);
            }
        cars = traffic->activeCount();
        spawner->trafficPool = traffic;

        for (int i = 0; i < extraProps; ++i) {
            GameObject* g = GameObject::Create("Bench");
            const Vector3 at = WalkPoint(start);
            g->transform()->SetPosition(at);
            auto* solid = g->AddComponent<BoxCollider>();
            solid->SetSize(Vector3(1.6f, 0.9f, 0.5f));
            solid->SetCenter(Vector3(0.0f, 0.45f, 0.0f));
            auto* body = g->AddComponent<Rigidbody>();
            body->SetMass(60.0f);
            body->SetIsKinematic(true);
            GameObject* zone = GameObject::Create("TouchZone", g);
            auto* touch = zone->AddComponent<BoxCollider>();
            touch->SetSize(Vector3(2.2f, 1.2f, 1.1f));  // clear of the pavement, as the city's props
            touch->SetCenter(Vector3(0.0f, 0.75f, 0.0f));
            touch->SetIsTrigger(true);
            g->AddComponent<AmbientKinematicBody>();
            bare.AddKinematic(&bare.propCompound, btVector3(at.x, at.y, at.z));
        }
        props = extraProps;
        pedestrians = walkers;
        for (int i = 0; i < 60; ++i) {  // paths found, everyone under way, in both
            engine.Step(kFrame);
            bare.Frame();
        }
    }
};

void BM_CityLifeFrame(benchmark::State& state) {
    Bare bare;
    CityLife life(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                  static_cast<int>(state.range(2)), state.range(3) != 0, bare);
    double engineSeconds = 0, bareSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        life.engine.Step(kFrame);
        const auto t1 = Clock::now();
        bare.Frame();
        const auto t2 = Clock::now();
        engineSeconds += Seconds(t0, t1);
        bareSeconds += Seconds(t1, t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["pedestrians"] = life.pedestrians;
    state.counters["cars"] = life.cars;
    state.counters["props"] = life.props;
    state.counters["bare_statics"] = life.bareStatics;
    state.counters["posed"] = life.Posed();  // pedestrians' rigs posed in the last frame (in view)
    state.counters["engine_ms"] = 1000.0 * engineSeconds / n;
    state.counters["bare_ms"] = 1000.0 * bareSeconds / n;
    state.counters["x_bare"] = engineSeconds / bareSeconds;
    state.counters["us_per_ped"] = 1e6 * engineSeconds / n / std::max(1, life.pedestrians);
}
// {pedestrians, vehicles (spawned + ambient), extra props, the city's static boxes in the bare world}
BENCHMARK(BM_CityLifeFrame)
    ->Args({8, 40, 0, 1})
    ->Args({0, 96, 500, 1})
    ->Args({0, 96, 0, 1})
    ->Args({256, 96, 500, 1})
    ->Args({256, 64, 500, 1})
    ->Args({64, 96, 500, 1})
    ->Args({512, 96, 500, 1})
    ->Args({1024, 96, 500, 1})
    ->Args({8, 40, 0, 0})  // the bare world on a ground box alone, as before
    ->Args({256, 96, 500, 0})
    ->Args({256, 64, 500, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
