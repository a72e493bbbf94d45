// The city's pickups as templates: a gold coin, a blue diamond, a gun, a first-aid kit and a small stunt
// ramp, each floating and turning over a glowing ring with a light and rising sparks, with a trigger on the
// "Pickup" layer that the player's touch collects; and the health drop (a first-aid kit that refills).
#pragma once

#include <vector>

#include "engine/core/prefab.h"
#include "game/pickups/pickup.h"
#include "game/pickups/pickup_spawner_script.h"

namespace scenes {

inline constexpr int kPickupLayer = 14;  // "Pickup"

struct PickupDef {
    PickupType type = PickupType::COIN;
    float triggerRadius = 1.8f;  // metres round the model's centre that the player's touch reaches
    float floatHeight = 1.0f;    // metres of the model's centre above the spot
    float lightRange = 4.0f;     // metres of the glow's light
};

inline PickupDef DefaultPickupDef(PickupType type) {
    PickupDef d;
    d.type = type;
    if (type == PickupType::RAMP) d.triggerRadius = 2.0f;
    return d;
}

// A template of one kind (its root carries the Pickup, its child "Model" the turning model).
engine::Prefab MakePickupPrefab(const PickupDef& def);
// One template of each kind, in the order of the kinds: the spawner's list.
std::vector<PickupTemplate> CityPickupTemplates();
// The health drop: the first-aid kit with a HealthRefiller instead of a Pickup.
engine::Prefab MakeHealthRefillerPrefab();

}  // namespace scenes
