// The city's traffic and roadside parts of a game-play scene: every traffic car gets its health, its wreck
// (with the crash sound and smoke), tilt recovery and the obstacle settings; the police spawn slots get
// their lock; and the route drawer with its floating and on-road lines.
#pragma once

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"

namespace scenes {
struct GamePlayCity;

namespace gameplay {
struct Parts;

// Adds the traffic cars' damage, the slot locks and the route drawer to the city BuildCity made.
void BuildCityTraffic(Parts& parts);

}  // namespace gameplay

// The same for any scene with a generated city (the game-play scenes and the city sandbox).
void AddCityTrafficParts(GamePlayCity& city, engine::GameObject* parent = nullptr);

// Builds the wreck of a traffic car into `car` (an inactive child "DestroyableTrafficCar") and gives the
// car its health, the contact volume the player's body touches, tilt recovery and obstacle settings;
// `bodySize` is the car's body box (metres).
void AddTrafficCarDamage(engine::GameObject& car, const engine::Vector3& bodySize, float groundClearance);

}  // namespace scenes
