// The game-play scene's part for the robot's and vehicles' weapons, bullets, blasts, mechs and turrets.
#pragma once

#include "scenes/gameplay/gameplay_scene.h"

namespace scenes::gameplay {

// What this part built, for the later parts to wire into.
struct WeaponParts {};

void BuildWeapons(Parts& parts);

}  // namespace scenes::gameplay
