// CreateAI: keeps the city populated around the object it sits on (the one that follows the active player
// form), against the AIContoller's budget. Every frame it may place one pooled pedestrian at a free random
// point of the pedestrians' walkable area, and in the open world one enemy from the enemy templates, each
// kind at most once per InstantiateTime; road-node triggers of the traffic package ask it for vehicles,
// which it takes from the traffic pool and sets on their lane. It pays for enemy kills and drops a health
// pickup after every third kill (after pedestrian kills only in the open world). A new enemy is announced
// by `enemySpawned`, which the enemy container answers.
#pragma once

#include <array>
#include <vector>

#include "engine/core.h"

class AIContoller;
namespace engine {
class Collider;
}
namespace pkg {
class RoadNode;
class TrafficCarDriver;
class TrafficPool;
}  // namespace pkg

class CreateAI : public engine::Component {
public:
    engine::Ref<engine::GameObject> npcPool;  // the pool's parent object (scene set-up; not used to spawn)
    int nodeMask = -1;                        // layers of the road-node triggers
    float InstantiateTime = 2.0f;             // seconds between two spawns of one kind
    float vehicleTimer = 0.0f;
    float humanTimer = 0.0f;  // count-downs; a kind spawns only when its timer is exactly 0
    float enemyTimer = 0.0f;
    bool createVehicles = true;
    bool createHumans = true;
    bool createNPC = false;  // enemies: switched on in the open world before the first frame
    bool isPlayerCityTrigger = false;
    engine::Ref<AIContoller> AICScript;                // the budget (AIContoller.manager at creation)
    engine::Ref<engine::GameObject> AiVehicleCreated;  // the last spawned vehicle
    int AIVehicle = -1;                                // the vehicle template chosen last (index)
    float offsetDistance = 25.0f;                      // metres: no vehicle spawns with one this close
    int randomWay = 1;                                 // the way chosen for the last vehicle (1 or 2)
    int areaMask = 1 << 3;                             // "Pedestrian" (refreshed by name at creation)
    float maxDistance = 20.0f;                         // metres searched when snapping to the walkable area
    float spawnRadius = 200.0f;                        // metres round the spawner a point is drawn in
    float spotRadius = 25.0f;                          // metres kept clear of "Human" and "Vehicle"
    int index = 0;                                     // the pool slot or template chosen last
    engine::Prefab healthPrefab;                       // dropped after every third kill
    int totalEnemiesKilled = 0;                        // kills since the last health drop
    // Traffic (scene set-up): the pool the spawned vehicles come from and go back to, and how far from this
    // object an unseen spawned vehicle is returned to it (which frees its place in the budget).
    engine::Ref<pkg::TrafficPool> trafficPool;
    float vehicleClearDistance = 150.0f;  // metres
    int healthDropped = 0;                // health pickups dropped so far
    // Raised with each new enemy once it is placed and active. The enemies' own container (a floor above the
    // city) listens: it lists the enemy and subscribes EnemyKilled to its death.
    engine::Event<engine::GameObject&> enemySpawned;

    // Places `AIHuman` (a pooled pedestrian) at a free random walkable point and activates it.
    void CeateAIHuman(engine::GameObject* AIHuman, bool respawn);
    // The same with a new copy of the enemy template.
    void CeateAIEnemy(const engine::Prefab& AIHuman, bool respawn);
    // A road-node trigger offers `CurrentNode` for a vehicle.
    void InstantiateVehicle(pkg::RoadNode& CurrentNode);
    // Kill reports: an enemy pays 500 points; every third kill drops a health pickup.
    void EnemyKilled(engine::Transform* t);
    void NpcKilled(engine::Transform* t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The random walkable point a spawn would use, when one is found and free (for tests and tools).
    bool FindFreeSpot(engine::Vector3& out);

private:
    void DropHealth(const engine::Vector3& at);
    void ClearFarVehicles();
    bool OpenWorld() const;

    static constexpr int kOverlapCapacity = 128;
    std::array<engine::Collider*, kOverlapCapacity> overlap_{};  // reused by every spot test
    std::vector<engine::Ref<pkg::TrafficCarDriver>> spawned_;    // vehicles of ours on the road
    engine::EventHandle nodeRequests_, carsBack_;
};

REFLECT_OUT_OF_LINE(CreateAI, FIELD(npcPool), FIELD(nodeMask), FIELD(InstantiateTime), FIELD(vehicleTimer),
                    FIELD(humanTimer), FIELD(enemyTimer), FIELD(createVehicles), FIELD(createHumans),
                    FIELD(createNPC), FIELD(isPlayerCityTrigger), FIELD(AICScript), FIELD(AiVehicleCreated),
                    FIELD(AIVehicle), FIELD(offsetDistance), FIELD(randomWay), FIELD(areaMask),
                    FIELD(maxDistance), FIELD(spawnRadius), FIELD(spotRadius), FIELD(index),
                    FIELD(healthPrefab), FIELD(totalEnemiesKilled), FIELD(trafficPool),
                    FIELD(vehicleClearDistance), FIELD(healthDropped), OP(CeateAIHuman), OP(EnemyKilled),
                    OP(NpcKilled))
