// CityTrafficKeeper: keeps the ambient traffic of a city topped up: while fewer than `target` cars of its
// pool are on the road it puts one more on a random road node (within a distance band of `focus` when one
// is set), a few times a second. Its own seeded choices keep a run repeatable.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core.h"
#include "scenes/city/city_random.h"

namespace pkg {
class RoadNode;
class TrafficPool;
}  // namespace pkg

namespace scenes {

class CityTrafficKeeper : public engine::Component {
public:
    engine::Ref<pkg::TrafficPool> pool;
    std::vector<engine::Ref<pkg::RoadNode>> spawnNodes;  // where cars may appear (not junction centres)
    int target = 24;                                     // cars kept on the road
    engine::Ref<engine::Transform> focus;  // when set, cars appear between the two distances from it
    float minDistance = 60.0f;             // metres
    float maxDistance = 220.0f;            // metres
    float interval = 0.25f;                // seconds between two top-ups
    int triesPerTopUp = 6;                 // nodes tried before waiting for the next top-up
    uint32_t seed = 1;
    int spawnedCars = 0;  // cars put on the road so far

    void Start() override;
    // Puts one car on the road when the pool is short of the target (also by name).
    void TopUp();

private:
    CityRandom rng_{1, 0};
};
REFLECT_OUT_OF_LINE(CityTrafficKeeper, FIELD(pool), FIELD(target), FIELD(focus), FIELD(minDistance),
                    FIELD(maxDistance), FIELD(interval), FIELD(triesPerTopUp), FIELD(seed),
                    FIELD(spawnedCars), OP(TopUp))

}  // namespace scenes
