// The chase car template: a police-painted box car on four engine wheels (front left, front right, rear
// left, rear right) driven by ISMART as a police car, with brake lights, a light bar with its siren and the
// engine loop; on the "Vehicle" layer, its probes skipping the ground, triggers and markers. The car's origin
// is on the ground between its wheels.
#pragma once

#include "engine/core/prefab.h"

namespace scenes {

engine::Prefab MakeChaseCarPrefab();

}  // namespace scenes
