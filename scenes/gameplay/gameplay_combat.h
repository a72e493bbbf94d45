// The game-play scene's part for enemies on foot: gangsters, the enemy container, the spawner's enemy
// templates.
#pragma once

#include "scenes/gameplay/gameplay_scene.h"

namespace scenes::gameplay {

// What this part built, for the later parts to wire into.
struct CombatParts {};

void BuildCombat(Parts& parts);

}  // namespace scenes::gameplay
