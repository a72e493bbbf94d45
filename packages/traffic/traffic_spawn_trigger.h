// TrafficSpawnTrigger: sits on a road node and, every `interval` seconds while the target (the player) is
// between `minDistance` and `maxDistance` away, asks game code for a car there by raising its event with the
// node. Near enough to matter, far enough not to be seen appearing; the listener decides (counts, templates).
#pragma once

#include "engine/core.h"

namespace pkg {

class RoadNode;

class TrafficSpawnTrigger : public engine::Component {
public:
    engine::Ref<engine::Transform> target;  // found by the tag "Player" while unset
    float minDistance = 50.0f;              // metres
    float maxDistance = 150.0f;             // metres
    float interval = 2.0f;                  // seconds between two requests of this trigger

    // This trigger's requests, and every trigger's (subscribe once for the whole city).
    engine::Event<RoadNode&> spawnRequested;
    static engine::Event<RoadNode&>& anySpawnRequested();

    // Raises the request now, whatever the distance (also by name).
    void Request();

    void Start() override;
    void Update() override;

private:
    float timer_ = 0.0f;
};
REFLECT_OUT_OF_LINE(TrafficSpawnTrigger, FIELD(target), FIELD(minDistance), FIELD(maxDistance),
                    FIELD(interval), OP(Request))

}  // namespace pkg
