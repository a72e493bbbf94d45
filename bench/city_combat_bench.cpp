// City combat: one frame of the generated city without drawing at the raised caps of the city-life bench (256
// pedestrians on the procedural rig, 96 traffic cars, 500 props standing until touched) with 20 gangsters
// round the player: each on its navigation agent and rig, looking for the player once a second by a line
// from its head, shooting him once a second by a line from its muzzle, with its health bar kept over its
// head through the camera. Beside each figure runs the same population on the bare libraries in the same
// program: a dtCrowd on a copy of the city's tiles, a Bullet world with a kinematic capsule per walker and
// gangster moved to its crowd position, a kinematic compound per prop, raycast vehicles with fixed controls,
// and two ray tests per gangster a second. "x_bare" = engine frame / bare frame; "us_per_enemy" = what the
// gangsters add to the engine frame over the same city without them, per gangster.
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "bare_city.h"
#include "engine/core.h"
#include "engine/core/stats.h"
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
#include "game/combat/humanoid_ai.h"
#include "game/core/i_active_player.h"
#include "packages/character/character_health.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_car_prefab.h"
#include "packages/traffic/traffic_pool.h"
#include "scenes/city/city_builder.h"
#include "scenes/city/city_generator.h"
#include "scenes/city/gangster_prefab.h"
#include "scenes/city/pedestrian_prefab.h"

using namespace engine;

namespace {

using namespace bare_city;

constexpr float kRing = 9.0f;  // metres round the player the gangsters stand: in range, shooting

// The player manager as the gangsters see it: one form standing at the start.
class BenchPlayer : public Component, public IActivePlayer {
public:
    Ref<Transform> form;
    void Awake() override { Publish(this, this); }
    void OnDestroy() override { Withdraw(this); }
    Transform* CurrentForm() const override { return form.get(); }
    Transform* ChasePoint() const override { return form.get(); }
    Camera* ActiveCamera() const override { return nullptr; }
};
REFLECT(BenchPlayer, FIELD(form))

// ---- The bare libraries ---------------------------------------------------------------------------------

struct BareCombat : Bare {
    // The gangsters' looks and shots: a segment each from head and muzzle to the player, each once a second,
    // spread over the frames as the enemies' own timers spread them.
    std::vector<btVector3> shooters;
    btVector3 target{0, 1, 0};
    int rayTurn = 0;
    void Rays() {
        if (shooters.empty()) return;
        const int perFrame = std::max(1, static_cast<int>(shooters.size()) * 2 / 60);  // two per second each
        for (int k = 0; k < perFrame; ++k) {
            const btVector3& from =
                shooters[static_cast<size_t>(rayTurn++ % static_cast<int>(shooters.size()))];
            btCollisionWorld::ClosestRayResultCallback hit(from, target);
            world.rayTest(from, target, hit);
            benchmark::DoNotOptimize(hit.m_closestHitFraction);
        }
    }
    // One frame: the gangsters' rays, then the city's frame.
    void Frame() {
        Rays();
        Bare::Frame();
    }
};

// ---- The city with its life and its gangsters on the engine ---------------------------------------------

struct CityCombat {
    Engine engine;
    std::shared_ptr<scenes::CityLayout> layout;
    scenes::CityObjects city;
    int pedestrians = 0, cars = 0, props = 0, enemies = 0, bareStatics = 0;

    CityCombat(int walkers, int vehicles, int extraProps, int gangsters, bool statics, BareCombat& bare) {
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
        GameObject* host = GameObject::Create("MinimapPlayer");
        host->transform()->SetPosition(start);
        auto* budget = host->AddComponent<AIContoller>();
        auto* spawner = host->AddComponent<CreateAI>();
        budget->createAI = spawner;
        budget->maxHumans = walkers;
        budget->maxVehicles = vehicles;
        budget->maxEnemies = gangsters;
        GameObject* eye = GameObject::Create("Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition(start + Vector3(0.0f, 30.0f, -40.0f));
        eye->transform()->LookAt(start);
        eye->AddComponent<Camera>()->farClipPlane = 1500.0f;

        // The player: a body the gangsters' lines end on, with health enough for the whole run.
        GameObject* robot = GameObject::Create("Robot");
        robot->SetTag("Player");
        robot->SetLayer(8);
        const Vector3 stand = WalkPoint(start, 5.0f);
        robot->transform()->SetPosition(stand);
        auto* box = robot->AddComponent<BoxCollider>();
        box->SetSize(Vector3(0.8f, 2.0f, 0.8f));
        box->SetCenter(Vector3(0.0f, 1.0f, 0.0f));
        robot->AddComponent<Rigidbody>()->SetIsKinematic(true);
        auto* health = robot->AddComponent<pkg::CharacterHealth>();
        health->maxHealth = health->health = 1e9f;
        GameObject::Create("PlayerManager")->AddComponent<BenchPlayer>()->form = robot->transform();
        bare.AddKinematic(&bare.walkerShape, btVector3(stand.x, stand.y + 0.9f, stand.z));
        bare.target = btVector3(stand.x, stand.y + 1.0f, stand.z);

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

        // The gangsters on a ring round the player, where they stop and shoot.
        const engine::Prefab gangster = scenes::MakeGangsterPrefab();
        budget->enemyPrefabs = {gangster};
        for (int i = 0; i < gangsters; ++i) {
            const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(std::max(1, gangsters));
            const Vector3 near = WalkPoint(stand + Vector3(std::sin(a), 0.0f, std::cos(a)) * kRing, 2.0f);
            GameObject* g = Instantiate(gangster, near, kQuatIdentity);
            g->GetComponent<HumanoidAi>()->totalHealth = 1000000;
            bare.AddWalker(near, near);
            bare.shooters.push_back(btVector3(near.x, near.y + 1.4f, near.z));
        }
        budget->currentEnemies = gangsters;
        enemies = gangsters;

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
        // Paths found, everyone under way, and the gangsters' first looks (after 2 s) done: they shoot.
        for (int i = 0; i < 180; ++i) {
            engine.Step(kFrame);
            bare.Frame();
        }
    }
};

// The engine frame of the same city without gangsters, by population, for the per-gangster figure.
std::map<std::vector<int64_t>, double>& Baselines() {
    static std::map<std::vector<int64_t>, double> frames;
    return frames;
}

void BM_CityCombatFrame(benchmark::State& state) {
    BareCombat bare;
    CityCombat life(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    static_cast<int>(state.range(2)), static_cast<int>(state.range(3)), state.range(4) != 0,
                    bare);
    double engineSeconds = 0, bareSeconds = 0;
    const double hitsBefore = Stats::Get("combat.player_hits");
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
    const double frameMs = 1000.0 * engineSeconds / n;
    const std::vector<int64_t> population{state.range(0), state.range(1), state.range(2), state.range(4)};
    if (life.enemies == 0) Baselines()[population] = frameMs;
    state.counters["pedestrians"] = life.pedestrians;
    state.counters["cars"] = life.cars;
    state.counters["props"] = life.props;
    state.counters["enemies"] = life.enemies;
    state.counters["bare_statics"] = life.bareStatics;
    // Shots that reached the player per game second: about one per gangster when all of them shoot.
    state.counters["hits_per_s"] = (Stats::Get("combat.player_hits") - hitsBefore) / (n * kFrame);
    state.counters["engine_ms"] = frameMs;
    state.counters["bare_ms"] = 1000.0 * bareSeconds / n;
    state.counters["x_bare"] = engineSeconds / bareSeconds;
    auto base = Baselines().find(population);
    if (life.enemies > 0 && base != Baselines().end())
        state.counters["us_per_enemy"] = 1000.0 * (frameMs - base->second) / life.enemies;
}
// {pedestrians, vehicles (spawned + ambient), extra props, gangsters, the city's static boxes in the bare
// world}; each population without its gangsters first, for the per-gangster figure.
BENCHMARK(BM_CityCombatFrame)
    ->Args({8, 40, 0, 0, 1})
    ->Args({8, 40, 0, 20, 1})
    ->Args({256, 96, 500, 0, 1})
    ->Args({256, 96, 500, 20, 1})
    ->Args({256, 96, 500, 0, 0})  // the bare world on a ground box alone, as before
    ->Args({256, 96, 500, 20, 0})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

}  // namespace

BENCHMARK_MAIN();
