// RobotSpecs: the ratings of a robot as the garage shows them.
#pragma once

#include "engine/core/reflection.h"

struct RobotSpecs {
    float energy = 0;    // "energy"
    float ammo = 0;      // "ammo"
    float fireRate = 0;  // "fireRate"
    float speed = 0;     // "speed"
};

REFLECT(RobotSpecs, FIELD(energy), FIELD(ammo), FIELD(fireRate), FIELD(speed))
