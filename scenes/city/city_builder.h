// BuildCity: turns a city layout into scene objects — ground, sidewalks, lots and markings on the "Ground"
// layer, buildings tagged "Buildings" on the rope layer with flat roofs on the "Ground" layer (tagged as the
// building, so touching one is touching the building), street furniture, junction signal heads run by the
// traffic package, the road-node graph, every marker object the game places things at, the water tagged
// "water", and the navigation sources of each area.
#pragma once

#include <vector>

#include "engine/core.h"
#include "scenes/city/city_layout.h"

namespace pkg {
class RoadNode;
class TrafficJunction;
}  // namespace pkg

namespace scenes {

// Layers and the names the city's objects go by.
namespace city_layers {
inline constexpr int kDefault = 0;
inline constexpr int kWater = 4;
inline constexpr int kBuildings = 12;
inline constexpr int kGround = 13;
inline constexpr int kSpawnSlot = 15;
}  // namespace city_layers

// Handles to what BuildCity made, for the scene builder that wires game components onto them. Each list
// follows the order of the layout's list of the same name.
struct CityObjects {
    engine::Ref<engine::GameObject> root;  // "City"
    engine::Ref<engine::GameObject> ground, water;
    std::vector<engine::Ref<engine::GameObject>> buildings;
    std::vector<engine::Ref<pkg::RoadNode>> nodes;
    std::vector<engine::Ref<pkg::TrafficJunction>> junctions;      // signalled junctions only
    std::vector<engine::Ref<engine::GameObject>> crossingSignals;  // "CrossingSignal": TrafficLights heads
    std::vector<engine::Ref<engine::GameObject>> spawnSlots;       // "SpawnSlot": layer 15, a small trigger
    std::vector<engine::Ref<engine::GameObject>> pickupPoints;  // "PickupSpawnPoint": layer 15, small trigger
    std::vector<engine::Ref<engine::GameObject>> propPoints;    // "StreetPropPoint"
    std::vector<engine::Ref<engine::GameObject>> questPoints;   // "QuestPoint"
    std::vector<engine::Ref<engine::GameObject>> missions;      // "Mission": its children "PlayerPosition",
                                                                // then "EnemySpawn" in order
    engine::Ref<engine::GameObject> playerStart;                // "PlayerStart"
};

// Builds the whole city under `parent` (nullptr: a root of the active scene). The navigation mesh is built
// from the sources when the scene finishes loading (or by NavMesh::Build()).
CityObjects BuildCity(const CityLayout& layout, engine::GameObject* parent = nullptr);

}  // namespace scenes
