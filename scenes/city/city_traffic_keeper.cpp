// CityTrafficKeeper: tops up the city's traffic from its pool.
#include "scenes/city/city_traffic_keeper.h"

#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_pool.h"

namespace scenes {

void CityTrafficKeeper::Start() {
    rng_ = CityRandom(seed, 0x7AFF1Cu);
    InvokeRepeating("TopUp", 0.1f, interval);
}

void CityTrafficKeeper::TopUp() {
    if (!pool || spawnNodes.empty() || pool->activeCount() >= target) return;
    for (int t = 0; t < triesPerTopUp; ++t) {
        pkg::RoadNode* node = spawnNodes[rng_.Range(0, static_cast<int>(spawnNodes.size()))].get();
        if (!node) continue;
        if (focus) {
            float d = engine::Distance(node->position(), focus->position());
            if (d < minDistance || d > maxDistance) continue;
        }
        if (pool->Spawn(*node)) {
            ++spawnedCars;
            return;  // one car per top-up keeps the spawns apart
        }
    }
}

REFLECT_DEFINE(CityTrafficKeeper)

}  // namespace scenes
