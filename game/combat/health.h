// Health: the plain health record of the heavy enemies (mechs, turrets): full and remaining points.
#pragma once

#include "engine/core/reflection.h"

struct Health {
    int totalHealth = 100;    // full health, scene set-up
    int currentHealth = 100;  // points left; set to totalHealth when its owner starts
};
REFLECT_OUT_OF_LINE(Health, FIELD(totalHealth), FIELD(currentHealth))
