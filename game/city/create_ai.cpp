// CreateAI: the pedestrian, enemy and vehicle spawns around the player, and the kill rewards.
#include "game/city/create_ai.h"

#include <algorithm>

#include "engine/io/prefs.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/renderer.h"
#include "game/city/ai_contoller.h"
#include "game/core/current_mode.h"
#include "game/core/i_level_flow.h"
#include "game/core/pref_keys.h"
#include "game/ui/text_popup_controller.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"
#include "packages/traffic/traffic_pool.h"
#include "packages/traffic/traffic_spawn_trigger.h"

using engine::Vector3;

namespace {

constexpr int kKillsPerHealthDrop = 3;
constexpr int kEnemyPoints = 500;
constexpr float kClearCheckSeconds = 1.0f;  // how often far spawned vehicles are looked at
constexpr int kGroundMask = 1 << 13;        // "Ground": roads, sidewalks, roofs
constexpr float kRayStart = 5.0f;           // metres above a node the downward ray starts
constexpr float kVehicleLift = 0.5f;        // metres above the ground a vehicle is put down

void AddPoints(int points) {
    if (ILevelFlow* level = ILevelFlow::Current()) level->AddPoints(points);
}

void Popup(const Vector3& at, const char* text) {
    if (TextPopupController* popups = TextPopupController::Instance()) popups->CreatePopup(at, text);
}

}  // namespace

void CreateAI::Awake() {
    AICScript = AIContoller::manager;
    const int pedestrian = engine::NavMesh::GetAreaFromName("Pedestrian");
    if (pedestrian >= 0) areaMask = 1 << pedestrian;
    spawned_.reserve(16);
}

void CreateAI::Start() {
    if (!AICScript) AICScript = AIContoller::manager;
    if (engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefault) ==
        static_cast<int>(CurrentMode::OPENWORLD))
        createNPC = true;
    // Road-node triggers ask for vehicles; the pool tells when one of ours has left the road.
    engine::Ref<CreateAI> self(this);
    nodeRequests_ = pkg::TrafficSpawnTrigger::anySpawnRequested().Add(this, [self](pkg::RoadNode& node) {
        if (self && self->isActiveAndEnabled()) self->InstantiateVehicle(node);
    });
    if (pkg::TrafficPool* pool = trafficPool.get())
        carsBack_ = pool->despawned.Add(this, [self](pkg::TrafficCarDriver& car) {
            if (!self) return;
            auto& mine = self->spawned_;
            auto it = std::find_if(mine.begin(), mine.end(), [&](const auto& r) { return r.get() == &car; });
            if (it == mine.end()) return;
            mine.erase(it);
            if (self->AICScript)
                self->AICScript->currentVehicles = std::max(0, self->AICScript->currentVehicles - 1);
        });
}

void CreateAI::OnDestroy() {
    pkg::TrafficSpawnTrigger::anySpawnRequested() -= nodeRequests_;
    if (pkg::TrafficPool* pool = trafficPool.get()) pool->despawned -= carsBack_;
}

bool CreateAI::OpenWorld() const {
    return engine::Prefs::GetInt(PrefKeys::SelectedMode, PrefKeys::kSelectedModeDefault) ==
           static_cast<int>(CurrentMode::OPENWORLD);
}

void CreateAI::Update() {
    AIContoller* budget = AICScript.get();
    if (!budget) return;
    const float frame = engine::Time::deltaTime();

    // Pedestrians: the last inactive slot of the pool (the slot chosen last time when all are out).
    const auto& pool = budget->humansPrefabs;
    if (budget->currentHumans < budget->maxHumans && createHumans && !pool.empty()) {
        if (humanTimer == 0.0f) {
            for (size_t i = 0; i < pool.size(); ++i)
                if (pool[i] && !pool[i]->activeSelf()) index = static_cast<int>(i);
            if (index >= 0 && index < static_cast<int>(pool.size()) && pool[static_cast<size_t>(index)])
                CeateAIHuman(pool[static_cast<size_t>(index)].get(), false);
            humanTimer = InstantiateTime;
        } else {
            humanTimer = engine::Mathf::MoveTowards(humanTimer, 0.0f, frame);
        }
    }

    // Enemies, in the open world: a random template each time.
    const auto& enemies = budget->enemyPrefabs;
    if (budget->currentEnemies < budget->maxEnemies && createNPC && !enemies.empty()) {
        if (enemyTimer == 0.0f) {
            index = engine::Random::Range(0, static_cast<int>(enemies.size()));
            CeateAIEnemy(enemies[static_cast<size_t>(index)], false);
            enemyTimer = InstantiateTime;
        } else {
            enemyTimer = engine::Mathf::MoveTowards(enemyTimer, 0.0f, frame);
        }
    }

    // Spawned vehicles left far behind and out of sight go back to the pool, which frees their budget.
    vehicleTimer = engine::Mathf::MoveTowards(vehicleTimer, 0.0f, frame);
    if (vehicleTimer == 0.0f && !spawned_.empty()) {
        ClearFarVehicles();
        vehicleTimer = kClearCheckSeconds;
    }
}

bool CreateAI::FindFreeSpot(Vector3& out) {
    const Vector3 wanted = transform()->position() + engine::Random::insideUnitSphere() * spawnRadius;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(wanted, hit, maxDistance, areaMask)) return false;
    const int found =
        engine::Physics::OverlapSphereNonAlloc(hit.position, spotRadius, overlap_.data(), kOverlapCapacity);
    for (int i = 0; i < found; ++i) {
        const engine::GameObject* g = overlap_[static_cast<size_t>(i)]->gameObject();
        if (g && (g->CompareTag("Human") || g->CompareTag("Vehicle"))) return false;  // the spot is taken
    }
    out = hit.position;
    return true;
}

void CreateAI::CeateAIHuman(engine::GameObject* AIHuman, bool /*respawn*/) {
    if (!AIHuman || !AICScript) return;
    Vector3 at;
    if (!FindFreeSpot(at)) return;
    const bool wasActive = AIHuman->activeSelf();
    AIHuman->transform()->SetPositionAndRotation(at, engine::kQuatIdentity);
    ++AICScript->currentHumans;
    AIHuman->SetActive(true);
    // A walker already out is taken off its path and put down at the new point.
    if (wasActive)
        if (auto* agent = AIHuman->GetComponent<engine::NavMeshAgent>(); agent && agent->isActiveAndEnabled())
            agent->Warp(at);
}

void CreateAI::CeateAIEnemy(const engine::Prefab& AIHuman, bool /*respawn*/) {
    if (!AIHuman || !AICScript) return;
    Vector3 at;
    if (!FindFreeSpot(at)) return;
    engine::GameObject* enemy = engine::Instantiate(AIHuman, at, engine::kQuatIdentity);
    if (!enemy) return;
    ++AICScript->currentEnemies;
    enemy->SetActive(true);
    // The enemy container lists it and subscribes EnemyKilled to its death; its own clearing lowers
    // currentEnemies when it goes.
    enemySpawned(*enemy);
}

void CreateAI::InstantiateVehicle(pkg::RoadNode& CurrentNode) {
    AIContoller* budget = AICScript.get();
    if (!budget || !createVehicles) return;
    const Vector3 nodeAt = CurrentNode.position();

    // 1. The node is free when no vehicle is near it.
    bool free = true;
    const int found =
        engine::Physics::OverlapSphereNonAlloc(nodeAt, offsetDistance, overlap_.data(), kOverlapCapacity);
    for (int i = 0; i < found && free; ++i)
        if (const engine::GameObject* g = overlap_[static_cast<size_t>(i)]->gameObject())
            free = !g->CompareTag("Vehicle");
    // 2. A template, uniformly over the whole list.
    const int templates = static_cast<int>(budget->vehiclesPrefabs.size());
    AIVehicle = templates > 0 ? engine::Random::Range(0, templates) : -1;

    // 3. The vehicle, on the ground under the node.
    bool made = false, rayMissed = false;
    if (free && AIVehicle >= 0 && budget->currentVehicles < budget->maxVehicles) {
        engine::RaycastHit ground;
        if (engine::Physics::Raycast(nodeAt + engine::kVec3Up * kRayStart, -engine::kVec3Up, ground,
                                     kRayStart * 4.0f, kGroundMask,
                                     engine::QueryTriggerInteraction::Ignore)) {
            engine::GameObject* car = nullptr;
            if (pkg::TrafficPool* pool = trafficPool.get()) {
                if (pkg::TrafficCarDriver* d = pool->Spawn(CurrentNode, AIVehicle)) car = d->gameObject();
            } else {
                car = engine::Instantiate(budget->vehiclesPrefabs[static_cast<size_t>(AIVehicle)]);
            }
            if (!car) return;  // the pool is out of cars or its own clearance test said no
            ++budget->currentVehicles;
            car->transform()->SetPositionAndRotation(ground.point + engine::kVec3Up * kVehicleLift,
                                                     engine::kQuatIdentity);
            AiVehicleCreated = car;
            made = true;
            if (auto* d = car->GetComponentInChildren<pkg::TrafficCarDriver>()) spawned_.emplace_back(d);
        } else {
            rayMissed = true;
        }
    }
    // 4. Name and lane, for the new vehicle (and again for the last one when the ray found no ground).
    if (!made && !rayMissed) return;
    engine::GameObject* car = AiVehicleCreated.get();
    if (!car || !car->activeSelf()) return;
    car->SetName("AIVehicle");
    auto* driver = car->GetComponentInChildren<pkg::TrafficCarDriver>();
    if (!driver) return;
    pkg::RoadNode* prev = CurrentNode.previousNode.get();
    pkg::RoadNode* next = CurrentNode.nextNode.get();
    engine::Transform* t = car->transform();
    auto face = [&](pkg::RoadNode* towards) {
        Vector3 d = towards->position() - t->position();
        d.y = 0.0f;
        if (engine::SqrMagnitude(d) > 1e-6f) t->SetRotation(engine::LookRotation(d, engine::kVec3Up));
    };
    pkg::RoadNode* target = nullptr;
    float sideways = 0.0f;
    if (CurrentNode.mode == pkg::RoadMode::TwoWay) {
        randomWay = engine::Random::Range(1, 3);
        if (randomWay == 2 && !(prev && CurrentNode.CanDriveTo(prev))) randomWay = 1;
        if (randomWay == 1 && !(next && CurrentNode.CanDriveTo(next))) randomWay = 2;
        if (randomWay == 1) {
            driver->lane = 3;
            driver->status = pkg::DriveStatus::NextPoint;
            target = next;
        } else {
            driver->lane = 2;
            driver->status = pkg::DriveStatus::PreviousPoint;
            target = prev;
        }
        sideways = CurrentNode.widthDistance;
    } else {
        driver->lane = 2;
        driver->status = pkg::DriveStatus::PreviousPoint;
        target = next;
        sideways = engine::Random::Range(-CurrentNode.widthDistance, CurrentNode.widthDistance) * 0.5f;
    }
    if (!target || !CurrentNode.CanDriveTo(target)) return;
    // The car faces the node it drives to, then steps sideways onto its lane.
    face(target);
    t->SetPosition(t->position() + t->right() * sideways);
    driver->SetRoute(CurrentNode, *target);
    driver->laneOffset = CurrentNode.mode == pkg::RoadMode::TwoWay ? 0.0f : sideways;
}

void CreateAI::ClearFarVehicles() {
    const Vector3 here = transform()->position();
    for (size_t i = 0; i < spawned_.size();) {
        pkg::TrafficCarDriver* car = spawned_[i].get();
        bool gone = !car || !car->gameObject()->activeSelf();  // or switched off by someone else
        bool far = false;
        if (!gone) {
            const engine::Renderer* body = car->GetComponentInChildren<engine::Renderer>();
            far = !(body && body->isVisible()) &&
                  engine::Distance(car->transform()->position(), here) > vehicleClearDistance;
        }
        if (!gone && (!far || !trafficPool)) {  // a car of no pool stays where it is
            ++i;
            continue;
        }
        spawned_.erase(spawned_.begin() + static_cast<std::ptrdiff_t>(i));
        if (AICScript) AICScript->currentVehicles = std::max(0, AICScript->currentVehicles - 1);
        if (far) trafficPool->Despawn(*car);
    }
}

void CreateAI::DropHealth(const Vector3& at) {
    totalEnemiesKilled = 0;
    if (!healthPrefab) return;
    if (engine::Instantiate(healthPrefab, at + engine::kVec3Up, engine::kQuatIdentity)) ++healthDropped;
}

void CreateAI::EnemyKilled(engine::Transform* t) {
    if (!t) return;
    Popup(t->position(), "500+");
    AddPoints(kEnemyPoints);
    if (++totalEnemiesKilled >= kKillsPerHealthDrop) DropHealth(t->position());
}

void CreateAI::NpcKilled(engine::Transform* t) {
    if (!t) return;
    ++totalEnemiesKilled;
    if (totalEnemiesKilled >= kKillsPerHealthDrop && OpenWorld()) DropHealth(t->position());
}

REFLECT_DEFINE(CreateAI)
