// City police: one frame of the generated city without drawing, with 10 police cars chasing a runner up and
// down a street (each on its driver's engine wheels and probes, its light bar flashing, its siren and
// engine sound, its escape check), beside the city's usual life at the spawner's caps (8 pedestrians
// walking, 40 traffic cars driving). Beside it runs the same population on the bare libraries in the same
// program: a dtCrowd on a copy of the city's tiles with a kinematic capsule per pedestrian, and raycast
// vehicles with fixed controls for the traffic and the police cars, each police car also casting the five
// probes of one look ahead per frame. "x_bare" = engine frame / bare frame. A run without police cars gives
// the city's own frame for comparison.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "bare_city.h"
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
#include "game/city/create_ai.h"
#include "game/city/ismart.h"
#include "game/police/ai_car_script.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_pool.h"
#include "scenes/city/city_builder.h"
#include "scenes/city/city_generator.h"
#include "scenes/city/pedestrian_prefab.h"
#include "scenes/city/police_car_prefab.h"

using namespace engine;

namespace {

using namespace bare_city;

// The five probes of one look ahead of a police car: centre and four side rays of its probe length.
void BareProbes(btDiscreteDynamicsWorld& world, const btRigidBody& chassis) {
    const btTransform& t = chassis.getWorldTransform();
    const btVector3 from = t.getOrigin() + btVector3(0, 0.8f, 0);
    const float angles[5] = {0.0f, 17.5f, 35.0f, -17.5f, -35.0f};
    for (float a : angles) {
        const btVector3 way =
            t.getBasis() * btVector3(std::sin(a * Mathf::Deg2Rad), 0, std::cos(a * Mathf::Deg2Rad));
        btCollisionWorld::ClosestRayResultCallback hit(from, from + way * 10.0f);
        world.rayTest(from, from + way * 10.0f, hit);
    }
}

// ---- The city with its life and the police on the engine ------------------------------------------------

struct CityPolice {
    Engine engine;
    std::shared_ptr<scenes::CityLayout> layout;
    scenes::CityObjects city;
    GameObject* runner = nullptr;
    Vector3 streetFrom{0.0f}, streetTo{0.0f};
    std::vector<ISMART*> police;
    size_t bareTraffic = 0;  // the bare vehicles before the police cars
    int pedestrians = 0, cars = 0, bareStatics = 0;
    double clock = 0;

    CityPolice(int walkers, int vehicles, int policeCars, bool statics, Bare& bare) {
        Debug::SetEcho(false);
        Random::InitState(5);
        layout = std::make_shared<scenes::CityLayout>(scenes::GenerateCityLayout(scenes::DefaultCityDef()));
        city = scenes::BuildCity(*layout);
        engine.Step(0.0f);
        NavMesh::Build();
        bare.CopyMesh();
        if (statics) bareStatics = bare.CopyStatics();
        const Vector3 start = layout->playerStart.position;

        GameObject* host = GameObject::Create("MinimapPlayer");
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
        bareTraffic = bare.vehicles.size();

        // The runner goes up and down a street three blocks long across the middle of the grid; the police
        // cars start behind it in two files.
        const int c0 = layout->def.blocksX / 2 - 2, r0 = layout->def.blocksZ / 2;
        streetFrom = layout->junctions[layout->JunctionIndex(c0, r0)].centre;
        streetTo = layout->junctions[layout->JunctionIndex(c0 + 3, r0)].centre;
        streetFrom.y = streetTo.y = 0.6f;
        runner = GameObject::Create("ChaseTarget");
        runner->transform()->SetPosition(streetFrom);
        const Vector3 along = Normalized(streetTo - streetFrom);
        const Vector3 side = Cross(kVec3Up, along);
        const engine::Prefab prefab = scenes::MakePoliceCarPrefab(1, engine::Prefab());
        for (int k = 0; k < policeCars; ++k) {
            const Vector3 at = streetFrom - along * (20.0f + 9.0f * static_cast<float>(k / 2)) +
                               side * (k % 2 == 0 ? -2.0f : 2.0f) + Vector3(0.0f, -0.5f, 0.0f);
            GameObject* car = Instantiate(prefab, at, LookRotation(along, kVec3Up));
            auto* driver = car->GetComponent<ISMART>();
            driver->policeAddons.Target = runner;
            car->GetComponent<AICarScript>()->stoppingDistance = 0.0f;  // they chase on, never stop
            police.push_back(driver);
            bare.AddCar(Vector3(at.x, 0.0f, at.z), YawOf(along));
        }
        pedestrians = walkers;
        for (int i = 0; i < 60; ++i) Frame(bare, nullptr);
    }
    static float YawOf(const Vector3& f) { return Mathf::Rad2Deg * std::atan2(f.x, f.z); }

    // The runner at a robot's running pace (6 m/s), there and back.
    void MoveRunner() {
        clock += kFrame;
        const float length = Distance(streetFrom, streetTo);
        const float s = std::fmod(static_cast<float>(clock) * 6.0f, 2.0f * length);
        const float t = (s < length ? s : 2.0f * length - s) / length;
        runner->transform()->SetPosition(streetFrom + (streetTo - streetFrom) * t);
    }
    // One frame of each; the times of each land in `seconds` when given.
    void Frame(Bare& bare, double* seconds) {
        MoveRunner();
        const auto t0 = Clock::now();
        engine.Step(kFrame);
        const auto t1 = Clock::now();
        bare.Frame();
        for (size_t v = bareTraffic; v < bare.vehicles.size(); ++v)
            BareProbes(bare.world, *bare.vehicles[v]->getRigidBody());
        const auto t2 = Clock::now();
        if (seconds) {
            seconds[0] += Seconds(t0, t1);
            seconds[1] += Seconds(t1, t2);
        }
    }
};

void BM_CityPoliceFrame(benchmark::State& state) {
    Bare bare;
    CityPolice city(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)), state.range(3) != 0, bare);
    double seconds[2] = {0, 0};
    for (auto _ : state) city.Frame(bare, seconds);
    const double n = static_cast<double>(state.iterations());
    int chasing = 0;
    double range = 0;
    for (const ISMART* driver : city.police) {
        chasing += driver->policeAddons.EnemyRange < 60.0f;
        range += driver->policeAddons.EnemyRange;
    }
    state.counters["pedestrians"] = city.pedestrians;
    state.counters["cars"] = city.cars;
    state.counters["bare_statics"] = city.bareStatics;
    state.counters["police"] = static_cast<double>(city.police.size());
    state.counters["near_runner"] = chasing;  // police cars within 60 m of the runner at the end
    state.counters["mean_range_m"] =
        city.police.empty() ? 0.0 : range / static_cast<double>(city.police.size());
    state.counters["engine_ms"] = 1000.0 * seconds[0] / n;
    state.counters["bare_ms"] = 1000.0 * seconds[1] / n;
    state.counters["x_bare"] = seconds[0] / seconds[1];
}
// {pedestrians, traffic cars, police cars, the city's static boxes in the bare world}
BENCHMARK(BM_CityPoliceFrame)
    ->Args({8, 40, 10, 1})
    ->Args({8, 40, 0, 1})
    ->Args({8, 40, 10, 0})  // the bare world on a ground box alone, as before
    ->Args({8, 40, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
