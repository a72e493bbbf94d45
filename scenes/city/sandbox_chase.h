// The chase of "Sandbox.City": a marker that runs up and down a street across the middle of the city, and a
// chase car (ISMART as a police car) sent after it from behind.
#pragma once

#include "engine/core/game_object.h"
#include "scenes/city/city_layout.h"

namespace scenes {

// Adds the runner ("ChaseTarget") and the chase car ("ChaseCar") to the scene being built; returns the car.
engine::GameObject* AddSandboxChase(const CityLayout& layout);

}  // namespace scenes
