// The wanted level's police cars, one template per level: the chase car with its light bar flashing red and
// blue, its siren, a flashing police icon on the minimap, the car's own chase script with the policeman who
// gets out at the driver's door, and a marker for the wanted level. Higher levels send faster cars in darker
// paint.
#pragma once

#include <vector>

#include "engine/core/prefab.h"

namespace scenes {

inline constexpr int kPoliceCarLevels = 5;

// The police car of wanted level `level` (1 .. kPoliceCarLevels); `policeman` is who gets out (an empty
// template: nobody, and the car itself reports the escape).
engine::Prefab MakePoliceCarPrefab(int level, const engine::Prefab& policeman);
// The templates of levels 1 .. kPoliceCarLevels in order.
std::vector<engine::Prefab> MakePoliceCarPrefabs(const engine::Prefab& policeman);

}  // namespace scenes
