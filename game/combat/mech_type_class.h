// MechTypeClass: the ranges of an anti-aircraft turret.
#pragma once

#include "engine/core/reflection.h"

struct MechTypeClass {
    float distanceToDetect = 120.0f;  // metres within which the turret turns and fires
    float distanceToAttack = 90.0f;   // metres; not used
};
REFLECT_OUT_OF_LINE(MechTypeClass, FIELD(distanceToDetect), FIELD(distanceToAttack))
