// TrafficPool: the cars of the ambient traffic, made from templates once and re-used. Spawn puts a car on a
// road node's lane (a free one: no vehicle close by) and sends it on its way; Despawn switches it off and
// keeps it for the next Spawn. The pool destroys only cars that wait switched off, and only on a low-memory
// warning (a later Spawn makes them again).
#pragma once

#include <vector>

#include "engine/core.h"

namespace pkg {

class RoadNode;
class TrafficCarDriver;

class TrafficPool : public engine::Component {
public:
    std::vector<engine::Prefab>
        prefabs;                  // car templates (each with a TrafficCarDriver), e.g. MakeTrafficCarPrefab
    int capacity = 16;            // cars made at most (active and waiting)
    float spawnClearance = 6.0f;  // metres: no spawn with a vehicle this close to the spawn point
    float spawnHeight = 0.3f;     // metres above the node the car is put down
    int vehicleMask = 1 << 9;     // layers counted as vehicles for the clearance test ("Vehicle")

    // A car on `node`'s lane, heading to one of its neighbours (two-way nodes: either way at random), or
    // nullptr when the node has no drivable neighbour, the spot is taken, or every car is out. `prefabIndex`
    // -1 picks a template at random.
    TrafficCarDriver* Spawn(RoadNode& node, int prefabIndex = -1);
    // Switches the car off and keeps it for re-use (cars of other pools or none are just switched off).
    void Despawn(TrafficCarDriver& car);
    void DespawnAll();

    // Destroys the switched-off cars (the cars on the road stay as they are); returns how many. Called on
    // the app's low-memory warning.
    int ReleaseWaiting();

    int activeCount() const;
    int waitingCount() const;  // made and switched off
    int madeCount() const;

    engine::Event<TrafficCarDriver&> spawned;
    engine::Event<TrafficCarDriver&> despawned;

    void Awake() override;
    void OnDestroy() override;

private:
    engine::EventHandle lowMemory_;
    struct Entry {
        engine::Ref<TrafficCarDriver> car;
        int prefab = 0;
    };
    std::vector<Entry> cars_;
};
REFLECT_OUT_OF_LINE(TrafficPool, FIELD(prefabs), FIELD(capacity), FIELD(spawnClearance), FIELD(spawnHeight),
                    FIELD(vehicleMask), PROP_RO(activeCount, [](Self& p) { return p.activeCount(); }),
                    PROP_RO(madeCount, [](Self& p) { return p.madeCount(); }),
                    PROP_RO(waitingCount, [](Self& p) { return p.waitingCount(); }), OP(DespawnAll),
                    OP(ReleaseWaiting))

}  // namespace pkg
