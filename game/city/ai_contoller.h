// AIContoller: the scene's one population budget for the city around the player: the caps and live counts
// of pedestrians, enemies and spawned vehicles, the templates and the pedestrian pool the spawner draws from,
// and a small frame-rate meter for the status read-out. It sits on the object that follows the active player
// form; the spawner (CreateAI) works against these numbers and the code that clears what was spawned lowers
// them.
#pragma once

#include <vector>

#include "engine/core.h"

class CreateAI;

class AIContoller : public engine::Component {
public:
    static inline engine::Ref<AIContoller> manager;  // the scene's instance, set when it is created

    bool showStatus = true;  // the on-screen status read-out (counts and fps); not part of play
    int maxVehicles = 8;     // spawned vehicles at most
    int maxHumans = 8;       // live pedestrians at most
    int maxEnemies = 3;      // open-world enemies at most
    std::vector<engine::Prefab> vehiclesPrefabs;                 // vehicle templates (the traffic pool's)
    std::vector<engine::Ref<engine::GameObject>> humansPrefabs;  // the pedestrian pool, placed inactive
    std::vector<engine::Prefab> enemyPrefabs;                    // open-world enemy templates (may be empty)
    int currentVehicles = 0;
    int currentHumans = 0;
    int currentEnemies = 0;
    engine::Ref<engine::Transform> player;  // this object's transform: where the population centres
    float frameCount = 0.0f;                // frames counted since the meter last updated
    float dt = 0.0f;                        // real seconds counted since then
    float fps = 0.0f;                       // the last reading
    float updateRate = 10.0f;               // readings per second
    engine::Ref<CreateAI> createAI;         // the spawner that kill reports go to

    void Awake() override;
    void OnDestroy() override;
    void Update() override;  // the frame-rate meter
};

REFLECT_OUT_OF_LINE(AIContoller, STATIC_FIELD(manager), FIELD(showStatus), FIELD(maxVehicles),
                    FIELD(maxHumans), FIELD(maxEnemies), FIELD(vehiclesPrefabs), FIELD(humansPrefabs),
                    FIELD(enemyPrefabs), FIELD(currentVehicles), FIELD(currentHumans), FIELD(currentEnemies),
                    FIELD(player), FIELD(frameCount), FIELD(dt), FIELD(fps), FIELD(updateRate),
                    FIELD(createAI))
