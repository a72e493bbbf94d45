// EnemyContainer: the scene's enemy templates by mission kind ("Enemies", "Chase", "MissionReach", and
// civilians for the rest) and the list of the enemies spawned for the current mission or by the open world's
// spawner, which missions and the demo pilot read. A dead enemy leaves the list and is destroyed 4 s later.
// When given the population spawner it also takes the spawner's new enemies: each joins the list and reports
// its death to the spawner.
#pragma once

#include <string>
#include <vector>

#include "engine/core.h"

class CreateAI;
class HumanoidAi;

class EnemyContainer : public engine::Component {
public:
    static inline engine::Ref<EnemyContainer> enemyContainer;  // the first one started

    std::vector<engine::Prefab> enemies;                  // templates of the kind "Enemies"
    std::vector<engine::Ref<engine::GameObject>> aiCars;  // "Chase": existing cars, not copied
    std::vector<engine::Prefab> civilians;                // any other kind
    std::vector<engine::Prefab> chasePoint;               // "MissionReach"
    std::vector<engine::Ref<engine::GameObject>> spawnedAiCars, spawnedCivilians, spawnedChasePoint,
        garbageCollector;                                                        // not used by the logic
    std::vector<engine::Ref<engine::GameObject>> spawnPosContainer, arrowsList;  // not used by the logic
    std::vector<engine::Ref<engine::GameObject>> spawnedEnemies;  // spawned for the current mission
    engine::Ref<CreateAI> spawner;  // the open world's population spawner (scene set-up; may be empty)
    float removeDelay = 4.0f;       // seconds from a listed enemy's death to its removal

    // A new inactive copy of a random template of `enemytype`'s list ("Chase": a random car of aiCars
    // itself). Nullptr when the list is empty.
    engine::GameObject* SpawnEnemy(const std::string& enemytype);
    // A random template of the kind's list (empty for "Chase", whose entries are objects, and empty lists).
    engine::Prefab SelectPlayer(const std::string& type) const;
    void AddToSpawnedEnemiesList(engine::GameObject* enemy);
    const std::vector<engine::Ref<engine::GameObject>>& GetSpawnedEnemies() const { return spawnedEnemies; }
    // A listed enemy's death: off the list, destroyed `removeDelay` later.
    void RemoveFromCachedEnemies(HumanoidAi* enemy);

    // Sets the spawner whose new enemies this container takes (from now on).
    void SetSpawner(CreateAI* newSpawner);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void TakeFromSpawner(engine::GameObject& enemy);
    void ListenToSpawner();

    engine::EventHandle deaths_, spawns_;
};

REFLECT_OUT_OF_LINE(EnemyContainer, STATIC_FIELD(enemyContainer), FIELD(enemies), FIELD(aiCars),
                    FIELD(civilians), FIELD(chasePoint), FIELD(spawnedEnemies), FIELD(spawner),
                    FIELD(removeDelay), OP(SpawnEnemy), OP(AddToSpawnedEnemiesList))
