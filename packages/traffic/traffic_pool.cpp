// TrafficPool: making, placing, re-using and switching off traffic cars.
#include "packages/traffic/traffic_pool.h"

#include <algorithm>

#include "engine/io/application.h"
#include "engine/physics/physics.h"
#include "packages/traffic/road_node.h"
#include "packages/traffic/traffic_car_driver.h"

namespace pkg {

using engine::Vector3;

// Puts cars on the road at a node and takes them off again, keeping them for re-use. Spawn picks a
// drivable link and a free place, then prefers an inactive car of the same template over
// instantiating one. Despawn only deactivates, so the car stays in `cars_`, where its active flag
// alone tells a driving car from a waiting one. On low memory the waiting cars are destroyed.
TrafficCarDriver* TrafficPool::Spawn(RoadNode& node, int prefabIndex) {
    if (prefabs.empty()) {
        engine::Debug::LogError("TrafficPool on '{}': no car templates", name());
        return nullptr;
    }
    if (prefabIndex < 0 || prefabIndex >= static_cast<int>(prefabs.size()))
        prefabIndex = engine::Random::Range(0, static_cast<int>(prefabs.size()));
    // Which way: two-way nodes either way, otherwise the way the links allow.
    std::vector<RoadNode*> ways;
    for (RoadNode* n : node.Nexts())
        if (node.CanDriveTo(n)) ways.push_back(n);
    // A node linked both as next and previous goes in once, or it would be drawn twice as often.
    for (RoadNode* n : node.Previouses())
        if (node.CanDriveTo(n) && std::find(ways.begin(), ways.end(), n) == ways.end()) ways.push_back(n);
    if (ways.empty()) return nullptr;
    RoadNode* next = ways[engine::Random::Range(0, static_cast<int>(ways.size()))];

    Vector3 dir = next->position() - node.position();
    dir.y = 0.0f;
    if (engine::SqrMagnitude(dir) < 1e-6f) return nullptr;
    dir = engine::Normalized(dir);
    const bool twoWay = node.mode == RoadMode::TwoWay && next->mode == RoadMode::TwoWay;
    // One-way roads spread cars over the middle half: a widthDistance of 4 gives offsets from -2
    // to 2.
    const float offset = twoWay ? node.LaneOffsetTo(*next, 0.0f)
                                : engine::Random::Range(-node.widthDistance, node.widthDistance) * 0.5f;
    const Vector3 at = node.position() + RightOf(dir) * offset + engine::kVec3Up * spawnHeight;
    // Tested before a car is taken or made, so a blocked place changes nothing in the pool.
    if (engine::Physics::CheckSphere(at + engine::kVec3Up, spawnClearance, vehicleMask,
                                     engine::QueryTriggerInteraction::Ignore))
        return nullptr;

    TrafficCarDriver* car = nullptr;
    for (Entry& e : cars_)
        if (e.car && e.prefab == prefabIndex && !e.car->gameObject()->activeSelf()) {
            car = e.car.get();
            break;
        }
    const engine::Quaternion facing = engine::LookRotation(dir, engine::kVec3Up);
    if (car) {
        // Moved while still inactive, so the car wakes at its new place.
        car->transform()->SetPositionAndRotation(at, facing);
        car->gameObject()->SetActive(true);
    } else {
        cars_.erase(std::remove_if(cars_.begin(), cars_.end(), [](const Entry& e) { return !e.car; }),
                    cars_.end());
        // Waiting cars of other templates count too: with capacity 10, 7 driving and 3 waiting of
        // another template, this returns null.
        if (static_cast<int>(cars_.size()) >= capacity) return nullptr;
        engine::GameObject* made = engine::Instantiate(prefabs[prefabIndex], at, facing);
        car = made ? made->GetComponentInChildren<TrafficCarDriver>() : nullptr;
        if (!car) {
            engine::Debug::LogError("TrafficPool on '{}': template {} has no TrafficCarDriver", name(),
                                    prefabIndex);
            if (made) engine::Destroy(made);
            return nullptr;
        }
        cars_.push_back({car, prefabIndex});
    }
    // Must come before SetRoute, which turns a wrongly facing car only below 1 m/s.
    if (auto* body = car->GetComponent<engine::Rigidbody>()) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
    // With this set, a car that leaves the road by itself comes back through Despawn.
    car->parts_.pool = this;
    car->SetRoute(node, *next);
    // SetRoute measures laneOffset from the car's position, so the chosen value has to be written
    // after it.
    car->laneOffset = offset;
    spawned(*car);
    return car;
}

void TrafficPool::Despawn(TrafficCarDriver& car) {
    // Keeps `despawned` to one call per trip when a car is despawned twice.
    if (!car.gameObject()->activeSelf()) return;
    car.gameObject()->SetActive(false);
    despawned(car);
}

void TrafficPool::DespawnAll() {
    for (Entry& e : cars_)
        if (e.car) Despawn(*e.car);
}

void TrafficPool::Awake() {
    lowMemory_ = engine::Application::lowMemory().Add(
        this, [this](engine::MemoryRelease& freed) { freed.Add("inactive traffic cars", ReleaseWaiting()); });
}

// The handler captures `this`, so it must not outlive the pool.
void TrafficPool::OnDestroy() { engine::Application::lowMemory().Remove(lowMemory_); }

int TrafficPool::ReleaseWaiting() {
    int released = 0;
    for (Entry& e : cars_) {
        if (!e.car || e.car->gameObject()->activeSelf()) continue;
        engine::Destroy(e.car->gameObject());
        // Clearing the reference marks the entry for the erase below, which waits until the loop
        // has ended because erasing inside it would invalidate the iteration.
        e.car.reset();
        ++released;
    }
    std::erase_if(cars_, [](const Entry& e) { return !e.car; });
    return released;
}

int TrafficPool::activeCount() const {
    return static_cast<int>(std::count_if(cars_.begin(), cars_.end(), [](const Entry& e) {
        return e.car && e.car->gameObject()->activeSelf();
    }));
}

int TrafficPool::waitingCount() const {
    return static_cast<int>(std::count_if(cars_.begin(), cars_.end(), [](const Entry& e) {
        return e.car && !e.car->gameObject()->activeSelf();
    }));
}

int TrafficPool::madeCount() const { return activeCount() + waitingCount(); }

REFLECT_DEFINE(TrafficPool)

}  // namespace pkg
